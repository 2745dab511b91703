#include "platform/widgets/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Text over its rectangle by less than half a pixel shows no different on the screen, and
// rectangles and font sizes both come out of float products with the canvas scale.
constexpr float kFitSlack = 0.5f;
// The shrinking search stays in whole numbers a float holds exactly, far beyond any screen.
constexpr float kLargestSearchedSize = 65536;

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

// `at` moved back to the first byte of the character it falls in.
size_t characterStart(std::string_view text, size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

TextLine withEllipsis(std::string_view line, float fontSize, float maxWidth,
                      const TextMeasure& measure) {
    float dots = measure(kEllipsis, fontSize);
    float room = maxWidth - dots + kFitSlack;
    // Widths grow with the length, so a binary search over it finds the longest start that fits.
    size_t low = 0, high = line.size();
    while (low < high) {
        size_t mid = low + (high - low + 1) / 2;
        if (measure(line.substr(0, characterStart(line, mid)), fontSize) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    std::string_view kept = line.substr(0, characterStart(line, low));
    // "Gold..." rather than "Gold ...".
    while (!kept.empty() && kept.back() == ' ') {
        kept.remove_suffix(1);
    }
    return {kept, measure(kept, fontSize) + dots, true};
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

bool linesFit(const std::vector<TextLine>& lines, float fontSize, Vec2 area) {
    bool nothingShows =
        std::all_of(lines.begin(), lines.end(), [](const TextLine& l) { return l.text.empty(); });
    if (nothingShows) {
        return true;
    }
    if (textBlockHeight(lines.size(), fontSize) > area.y + kFitSlack) {
        return false;
    }
    return std::all_of(lines.begin(), lines.end(),
                       [&](const TextLine& l) { return l.width <= area.x + kFitSlack; });
}

TextLine cutToWidth(std::string_view line, float fontSize, float maxWidth,
                    const TextMeasure& measure) {
    float width = measure(line, fontSize);
    if (width <= maxWidth + kFitSlack) {
        return {line, width, false};
    }
    return withEllipsis(line, fontSize, maxWidth, measure);
}

void cutToArea(std::vector<TextLine>& lines, float fontSize, Vec2 area,
               const TextMeasure& measure) {
    if (!(fontSize > 0) || lines.empty()) {
        return;
    }
    float kept = std::max(std::floor((area.y + kFitSlack) / fontSize), 1.0f);
    bool dropped = kept < static_cast<float>(lines.size());
    if (dropped) {
        lines.resize(static_cast<size_t>(kept));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        bool lastOfMore = dropped && i + 1 == lines.size();
        if (lastOfMore || line.width > area.x + kFitSlack) {
            line = withEllipsis(line.text, fontSize, area.x, measure);
        }
    }
}

FittedText fitText(std::string_view text, Vec2 area, float fontSize, float minSize, bool wrap,
                   const TextMeasure& measure) {
    auto attempt = [&](float size) {
        FittedText t{size, breakLines(text, size, wrap ? area.x : 0.0f, measure), false};
        t.fits = linesFit(t.lines, size, area);
        return t;
    };
    FittedText atSize = attempt(fontSize);
    minSize = std::max(minSize, 0.0f);
    if (atSize.fits || !(minSize < fontSize)) {
        return atSize;
    }
    // Fitting is monotone in the size, so a binary search over the whole sizes between the two
    // finds the largest that fits.
    float low = std::ceil(std::max(minSize, 1.0f));
    float high = std::min(std::ceil(fontSize) - 1, kLargestSearchedSize);
    std::optional<FittedText> largest;
    while (low <= high) {
        float mid = std::floor((low + high) * 0.5f);
        FittedText t = attempt(mid);
        if (t.fits) {
            largest = std::move(t);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (largest) {
        return std::move(*largest);
    }
    return attempt(minSize);
}

}  // namespace platform
