/*
 * Copies blanks unchanged and cuts each run of other characters into lines, using the caller's
 * fit, until the rest of the run fits on one line.
 */
#include "MessageText.h"

#include <algorithm>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Where a line of the run ends: after its last separator within the fit, else at the fit.
std::size_t LineEnd(std::wstring_view run, std::size_t fits) {
    std::size_t separator = run.substr(0, fits).find_last_of(L"\\/");
    return separator != std::wstring_view::npos && separator + 1 < fits ? separator + 1 : fits;
}

void AppendRun(std::wstring& out, std::wstring_view run, const LineFit& fit) {
    while (!run.empty()) {
        // The clamp to at least 1 keeps the loop moving even when the fit reports 0, and no more
        // than the rest stops it from reading past the run.
        std::size_t fits = std::clamp<std::size_t>(fit(run), 1, run.size());
        if (fits == run.size()) {
            out.append(run);
            return;
        }
        std::size_t end = LineEnd(run, fits);
        out.append(run.substr(0, end));
        // The message box breaks its lines at this inserted newline.
        out.push_back(L'\n');
        run.remove_prefix(end);
    }
}

}  // namespace

std::wstring BreakLongRuns(const std::wstring& text, const LineFit& fit) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Blanks, including existing line breaks, pass through one by one and start no run.
        if (IsBlank(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        AppendRun(out, std::wstring_view(text).substr(i, end - i), fit);
        i = end;
    }
    return out;
}
