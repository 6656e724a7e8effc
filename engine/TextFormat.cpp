/*
 * Copies the pattern's literal characters and replaces each placeholder with the next argument in
 * order. For each placeholder it reads an optional zero flag and width, then the conversion. Text
 * arguments fill %s, numbers go through FormatNumber and Digits, and Pad widens the piece.
 */
#include "TextFormat.h"

namespace {

std::wstring Digits(std::uint64_t value, unsigned base, bool upperCase) {
    const wchar_t* digits = upperCase ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring text;
    do {
        // Digits are prepended from the lowest up; the do-while makes 0 come out as "0".
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

std::wstring FormatNumber(const TextArg& arg, wchar_t conversion) {
    std::int64_t number = arg.Number();
    switch (conversion) {
    case L'd':
        if (number < 0) {
            // Negating after the cast to unsigned gives the magnitude even of the most negative
            // 64-bit value.
            return L"-" + Digits(0 - static_cast<std::uint64_t>(number), 10, false);
        }
        return Digits(static_cast<std::uint64_t>(number), 10, false);
    case L'u':
        // Only the low 32 bits are shown, so -1 comes out as 4294967295.
        return Digits(static_cast<std::uint32_t>(number), 10, false);
    default:  // hexadecimal shows the 32-bit value, as the system's error and exception codes are
        return Digits(static_cast<std::uint32_t>(number), 16, conversion == L'X');
    }
}

void Pad(std::wstring& text, std::size_t width, bool zeros) {
    if (text.size() >= width) {
        return;
    }
    std::size_t fill = width - text.size();
    if (zeros && !text.empty() && text[0] == L'-') {
        // Zeros go after a leading minus: "-5" at width 4 becomes "-005".
        text.insert(1, fill, L'0');
    } else {
        text.insert(0, fill, zeros ? L'0' : L' ');
    }
}

}  // namespace

std::wstring FormatText(std::wstring_view pattern, std::initializer_list<TextArg> args) {
    std::wstring result;
    result.reserve(pattern.size() + 32);
    const TextArg* next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A lone % at the very end is copied as it is.
        if (pattern[i] != L'%' || i + 1 == pattern.size()) {
            result += pattern[i];
            continue;
        }
        ++i;
        if (pattern[i] == L'%') {
            result += L'%';
            continue;
        }
        // A leading 0 both sets the zero flag and is read as a width digit: "%02d" gives zeros at
        // width 2.
        bool zeros = pattern[i] == L'0';
        std::size_t width = 0;
        for (; i < pattern.size() && pattern[i] >= L'0' && pattern[i] <= L'9'; ++i) {
            width = width * 10 + static_cast<std::size_t>(pattern[i] - L'0');
        }
        // A pattern that ends inside a placeholder drops it.
        if (i == pattern.size()) {
            break;
        }
        wchar_t conversion = pattern[i];
        if (next == args.end()) {
            continue;
        }
        const TextArg& arg = *next++;
        std::wstring piece;
        // An argument of the wrong kind, or an unknown conversion, still uses up the argument and
        // leaves only the padding: "%5s" given a number yields five spaces.
        if (conversion == L's' && arg.IsText()) {
            piece = arg.Text();
        } else if (!arg.IsText() && (conversion == L'd' || conversion == L'u' ||
                                     conversion == L'X' || conversion == L'x')) {
            piece = FormatNumber(arg, conversion);
        }
        Pad(piece, width, zeros);
        result += piece;
    }
    return result;
}
