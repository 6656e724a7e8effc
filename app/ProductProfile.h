#pragma once
// What tells the two programs apart. One constant profile per program; the build picks it.

#include "../engine/RecordFile.h"

struct ProductProfile {
    const wchar_t* productName;      // captions of the main window and of every message box
    const wchar_t* mainWindowClass;  // named by the main dialog's template
    RecordFormat recordFormat;
};

extern const ProductProfile kTevaloProfile;
extern const ProductProfile kPellaraProfile;

// The profile of the program being built.
const ProductProfile& ActiveProfile();
