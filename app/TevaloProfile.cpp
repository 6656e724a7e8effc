#include "ProductProfile.h"

const ProductProfile kTevaloProfile = {
    L"Tevalo",
    L"QuorvaneTevalo_OJMODNR3R",
    {
        {'T', 'E', 'V', 'A'},
        L"teva",
        L"Create file: '%s' failed!\nYou may need to run Tevalo as administrator.",
        L"Can not load this version of Pellara Record File. You may need to update Tevalo to the latest "
        L"version.",
    },
};
