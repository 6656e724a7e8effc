#include "ProductProfile.h"

// Compiled once per program: the build names the program's profile in PRODUCT_PROFILE.
const ProductProfile& ActiveProfile() { return PRODUCT_PROFILE; }
