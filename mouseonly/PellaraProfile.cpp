#include "../app/ProductProfile.h"

const ProductProfile kPellaraProfile = {
    L"Pellara",
    L"QuorvanePellara_JIO9OSE",
    {
        {'P', 'E', 'L', 'A'},
        L"pela",
        L"Create file: '%s' failed!\nYou may need to run Pellara as administrator.",
        L"Can not load this version of Pellara Record File. You may need to update Pellara to the latest "
        L"version.",
    },
};
