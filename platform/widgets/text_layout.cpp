/*
 * Breaks text into measured lines and finds the largest font size that fits an area. breakLines
 * splits at newlines and hands each paragraph to breakParagraph, which fills lines word by word;
 * bestFitFontSize repeats that for the sizes it tries. Widths come from the caller's measure
 * function, so the result is only as exact as that. Lines are views into the input text, which
 * must outlive them.
 */
#include "platform/widgets/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx; a
// two-byte letter counts once.
size_t utf8Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

void breakParagraph(std::string_view paragraph, float fontSize, float maxWidth,
                    const TextMeasure& measure, std::vector<TextLine>& out) {
    // Without a width limit the paragraph stays whole, with its leading and trailing spaces.
    if (maxWidth <= 0) {
        out.push_back({paragraph, measure(paragraph, fontSize)});
        return;
    }
    auto emit = [&](size_t from, size_t to) {
        std::string_view line = paragraph.substr(from, to - from);
        out.push_back({line, measure(line, fontSize)});
    };
    // The current line covers lineStart to lineEnd. lineEnd stops after the last accepted word, so
    // spaces at a break belong to neither line.
    size_t lineStart = 0, lineEnd = 0;
    bool lineHasWord = false;
    size_t next = 0;
    while (true) {
        size_t wordStart = paragraph.find_first_not_of(' ', next);
        if (wordStart == std::string_view::npos) {
            break;
        }
        size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        // The first word is taken without measuring, so a word wider than the limit gets a line of
        // its own and sticks out instead of looping or vanishing.
        if (!lineHasWord) {
            lineStart = wordStart;
            lineHasWord = true;
        } else if (measure(paragraph.substr(lineStart, wordEnd - lineStart), fontSize) > maxWidth) {
            emit(lineStart, lineEnd);
            lineStart = wordStart;
        }
        lineEnd = wordEnd;
        next = wordEnd;
    }
    if (lineHasWord) {
        emit(lineStart, lineEnd);
    } else {
        // An empty or all-space paragraph still yields a line, so blank lines keep their height.
        out.push_back({paragraph.substr(0, 0), 0});
    }
}

}  // namespace

float approximateTextWidth(std::string_view text, float fontSize) {
    return static_cast<float>(utf8Length(text)) * fontSize * 0.5f;
}

std::vector<TextLine> breakLines(std::string_view text, float fontSize, float maxWidth,
                                 const TextMeasure& measure) {
    std::vector<TextLine> lines;
    size_t start = 0;
    // There is one more paragraph than there are newlines: empty text gives one line, and "a\n"
    // gives two.
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        breakParagraph(paragraph, fontSize, maxWidth, measure, lines);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

float bestFitFontSize(std::string_view text, Vec2 area, float minSize, float maxSize, bool wrap,
                      const TextMeasure& measure) {
    // Only whole sizes of at least 1 are tried, rounded inwards: 10.5 to 40.7 becomes 11 to 40. If
    // that leaves nothing, high equals low.
    int low = static_cast<int>(std::ceil(std::max(minSize, 1.0f)));
    int high = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(low))));
    auto fits = [&](int size) {
        float s = static_cast<float>(size);
        auto lines = breakLines(text, s, wrap ? area.x : 0.0f, measure);
        if (textBlockHeight(lines.size(), s) > area.y) {
            return false;
        }
        return std::all_of(lines.begin(), lines.end(),
                           [&](const TextLine& l) { return l.width <= area.x; });
    };
    // When even the smallest size is too big it is used anyway, and the text overflows.
    if (!fits(low)) {
        return static_cast<float>(low);
    }
    // Fitting is monotone in the size, so a binary search finds the largest that fits.
    while (low < high) {
        // Rounding the middle up guarantees progress: with low 10 and high 11 it tries 11, whereas
        // 10 would leave low unchanged forever. low is a size known to fit throughout.
        int mid = low + (high - low + 1) / 2;
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return static_cast<float>(low);
}

}  // namespace platform
