/*
 * Sets one value in INI text by working on lines. The text is split into lines without their
 * endings. The first header whose name matches the section is found. Inside that section the code
 * looks for the key's line to replace, or for the slot after the section's last non-blank line.
 * The whole text is then rebuilt with CRLF after every line. The helpers trim spaces and tabs and
 * compare names with towlower, character by character. The lines are views into the caller's text,
 * which lives for the whole call.
 */
#include "IniText.h"

#include <cwctype>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kLineEnd[] = L"\r\n";

std::wstring_view Trimmed(std::wstring_view text) {
    const wchar_t* blanks = L" \t";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring_view::npos) {
        return {};
    }
    // first was found, so find_last_not_of cannot be npos here, and the length covers first
    // through last: " a b\t" gives "a b".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) {
            return false;
        }
    }
    return true;
}

// Lines without their endings; a last line without an ending counts like the others.
std::vector<std::wstring_view> SplitLines(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        if (!line.empty() && line.back() == L'\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A final "\n" leaves text empty, so "a\n" yields one line, not a trailing empty one. The
        // rebuilt text therefore never gains an extra blank line.
        text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + 1);
    }
    return lines;
}

bool IsSectionHeader(std::wstring_view line) {
    std::wstring_view trimmed = Trimmed(line);
    return !trimmed.empty() && trimmed.front() == L'[';
}

bool IsSection(std::wstring_view line, std::wstring_view section) {
    std::wstring_view trimmed = Trimmed(line);
    std::size_t close = trimmed.find(L']');
    // For "[ Main ]" the name is the text between '[' and the first ']', trimmed: "Main". A '['
    // line without ']' never matches but still ends a section through IsSectionHeader.
    return IsSectionHeader(line) && close != std::wstring_view::npos &&
           SameName(Trimmed(trimmed.substr(1, close - 1)), Trimmed(section));
}

bool IsKey(std::wstring_view line, std::wstring_view key) {
    std::size_t equals = line.find(L'=');
    // Only the first '=' splits, so a value may itself hold '='.
    return equals != std::wstring_view::npos && SameName(Trimmed(line.substr(0, equals)), Trimmed(key));
}

}  // namespace

std::wstring WithIniValue(const std::wstring& text, const std::wstring& section, const std::wstring& key,
                          const std::wstring& value) {
    std::vector<std::wstring_view> lines = SplitLines(text);
    std::wstring entry = key + L"=" + value;
    std::size_t sectionLine = 0;
    while (sectionLine < lines.size() && !IsSection(lines[sectionLine], section)) {
        ++sectionLine;
    }
    // Staying at lines.size() means the entry is appended after the last line; that happens only
    // when the section is missing.
    std::size_t at = lines.size();  // where the entry goes
    bool replace = false;
    if (sectionLine < lines.size()) {
        at = sectionLine + 1;
        for (std::size_t i = sectionLine + 1; i < lines.size() && !IsSectionHeader(lines[i]); ++i) {
            if (IsKey(lines[i], key)) {
                at = i;
                replace = true;
                break;
            }
            // Blank lines after the section's last entry stay below the new entry: in "[S]",
            // "a=1", "", "[T]", at becomes 2, so the entry goes before the blank line.
            if (!Trimmed(lines[i]).empty()) {
                at = i + 1;
            }
        }
    }
    std::wstring result;
    // The loop runs one step past the last line so that an entry placed at lines.size() is still
    // written.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i == at) {
            // The section was not found, so its header is written just before the entry at the
            // end.
            if (sectionLine == lines.size()) {
                result += L"[" + section + L"]" + kLineEnd;
            }
            result += entry + kLineEnd;
        }
        // When replacing, the old key line at index at is dropped and the new entry has taken its
        // place.
        if (i < lines.size() && !(replace && i == at)) {
            result.append(lines[i]).append(kLineEnd);
        }
    }
    return result;
}
