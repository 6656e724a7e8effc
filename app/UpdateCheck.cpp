/*
 * Window-free decisions of the update check: reading version numbers, comparing the published one
 * with the program's own, taking only web addresses from settings, and placing the answer buttons.
 */
#include "UpdateCheck.h"

#include <cwchar>
#include <cwctype>

bool ParseVersionNumber(const std::wstring& text, double& number) {
    return std::swscanf(text.c_str(), L"%lf", &number) == 1;
}

double VersionNumberOf(const ProductVersion& version) {
    double number = 0;
    // Unreadable text gives 0, so any published number above 0 counts as newer.
    return ParseVersionNumber(VersionNumberTextOf(version), number) ? number : 0;
}

UpdateOutcome DecideUpdate(int fetchStatus, const std::wstring& document, double ownVersionNumber) {
    if (fetchStatus == kFetchFailed) {
        return UpdateOutcome::Failed;
    }
    if (fetchStatus == kFetchUnavailable) {
        return UpdateOutcome::Unavailable;
    }
    double published = 0;
    // A non-2xx status also ends here, and an equal version is no update.
    if (fetchStatus != kFetchDocumentRead || !ParseVersionNumber(document, published) ||
        ownVersionNumber >= published) {
        return UpdateOutcome::NoUpdate;
    }
    return UpdateOutcome::UpdateAvailable;
}

namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be lower case.
        if (std::towlower(text[i]) != static_cast<std::wint_t>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::wstring ReadWebAddress(const SettingsStore& settings, const std::wstring& key, const std::wstring& builtIn) {
    std::wstring address = settings.ReadSetting(kOptionSection, key, builtIn);
    return StartsWithNoCase(address, L"https://") || StartsWithNoCase(address, L"http://") ? address : builtIn;
}

AnswerButtonsX SideBySideAnswerButtons(int clientWidth, int answerButtonWidth) {
    // Width 400 and button 80 give middle 200, Yes at 110 and the answer at 210, so a Yes as wide
    // as the answer button ends at 190.
    int middle = clientWidth / 2;
    return {middle - answerButtonWidth - 10, middle + 10};
}
