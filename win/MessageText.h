#pragma once
// Message texts made to fit a screen: a run of characters without a blank (a long path or name)
// is broken into lines, since a message box only breaks lines at blanks and would otherwise grow
// as wide as the run. Window-free: the caller says how many characters of a run fit on a line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// How many leading characters of the text fit on one line; at least 1 for a non-empty text.
using LineFit = std::function<std::size_t(std::wstring_view)>;

// Breaks every run that does not fit; a break goes after the last path separator ("\" or "/")
// that keeps the line within the fit, else where the fit ends. Text that fits stays as it is.
std::wstring BreakLongRuns(const std::wstring& text, const LineFit& fit);
