#pragma once
// The text of an INI file with one value set, as the system's profile functions would leave it:
// the key's line in its section gets the new value; a missing key goes after the section's last
// entry, a missing section to the end. Everything else stays as it was, comments included. Names
// of sections and keys compare without regard to case, blanks around them ignored.

#include <string>

std::wstring WithIniValue(const std::wstring& text, const std::wstring& section, const std::wstring& key,
                          const std::wstring& value);
