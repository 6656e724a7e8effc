/*
 * Scales a pixel size given at 96 DPI to another DPI, rounding halves away from zero.
 */
#include "DpiScale.h"

int ScaleForDpi(int pixelsAt96, int dpi) {
    if (dpi <= 0) {
        dpi = kDefaultDpi;
    }
    long long scaled = static_cast<long long>(pixelsAt96) * dpi;
    long long half = scaled >= 0 ? kDefaultDpi / 2 : -kDefaultDpi / 2;
    return static_cast<int>((scaled + half) / kDefaultDpi);
}
