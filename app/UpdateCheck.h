#pragma once
// The update check's decisions: where it asks, how a version is read and compared, and how the
// answer buttons are laid out. Window-free; fetching the document is in UpdateFetch.h.

#include <string>

#include "ProgramContext.h"
#include "SettingsStore.h"

// What FetchUpdateInfo reports.
constexpr int kFetchDocumentRead = 0;
constexpr int kFetchNoSuccessStatus = 1;  // the server answered, but not with 2xx
constexpr int kFetchFailed = -1;          // an Internet call failed
constexpr int kFetchUnavailable = -2;     // the system's Internet functions could not be loaded

enum class UpdateOutcome { Failed, Unavailable, NoUpdate, UpdateAvailable };

// The number at the start of the text as "%lf" reads it ("3.235\n", "  3.1", "3.2.3.5" -> 3.2).
bool ParseVersionNumber(const std::wstring& text, double& number);

// "%d.%d%d%d" of the four parts read back as a number: 3.2.3.4 -> 3.234, 3.2.10.4 -> 3.2104.
double VersionNumberOf(const ProductVersion& version);

// A document that does not start with a number reads as no update, like a failed status.
UpdateOutcome DecideUpdate(int fetchStatus, const std::wstring& document, double ownVersionNumber);

// Section "Option": both addresses can be pointed elsewhere (a test server, a mirror). Only an
// http or https address is taken, since the product page is handed to the shell by an elevated
// program; anything else gives the built-in address.
constexpr wchar_t kUpdateCheckAddressKey[] = L"UpdateCheckUrl";
constexpr wchar_t kProductPageAddressKey[] = L"ProductPageUrl";
constexpr wchar_t kDefaultUpdateCheckAddress[] = L"https://www.quorvane.com/update/latest-version.txt";
constexpr wchar_t kDefaultProductPageAddress[] = L"https://www.quorvane.com/products/";
std::wstring ReadWebAddress(const SettingsStore& settings, const std::wstring& key, const std::wstring& builtIn);

// "Yes" left and the answer button right of the client area's middle, 20 pixels apart.
struct AnswerButtonsX {
    int yes;
    int answer;
};
AnswerButtonsX SideBySideAnswerButtons(int clientWidth, int answerButtonWidth);
