#pragma once
// The programs' printf-style texts ("Can not open file: '%s'", "Started at %02d:%02d:%02d") formatted
// the same way on every platform: %s, %d, %u, %X and %x with an optional zero flag and width, and %%.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class TextArg {
public:
    TextArg(std::wstring_view text) : text_(text), isText_(true) {}
    TextArg(const wchar_t* text) : TextArg(std::wstring_view(text)) {}
    TextArg(const std::wstring& text) : TextArg(std::wstring_view(text)) {}
    template <std::integral T>
    TextArg(T number) : number_(static_cast<std::int64_t>(number)), isSigned_(std::is_signed_v<T>) {}

    bool IsText() const { return isText_; }
    std::wstring_view Text() const { return text_; }
    std::int64_t Number() const { return number_; }
    bool IsSigned() const { return isSigned_; }

private:
    std::wstring_view text_;
    std::int64_t number_ = 0;
    bool isText_ = false;
    bool isSigned_ = true;
};

// A placeholder without a matching argument, or of the wrong kind, is left out of the result.
std::wstring FormatText(std::wstring_view pattern, std::initializer_list<TextArg> args);
