/*
 * Breaks coloured text into lines that fit a box, shrinking the type when it does not. The runs
 * are cut into words, spaces and line breaks once, since that does not depend on the size;
 * layout_at then fills lines greedily, measuring at the size it is given. layout_text repeats that
 * step at smaller sizes until the result fits or half the size is reached.
 */
#include "platform/render/text_layout.h"

namespace rf {
namespace {

struct Token {
    std::string text;
    Color color;
    enum Kind { Word, Space, Break } kind = Word;
};

// A token never spans two runs, so each has a single colour.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({"", run.color, Token::Break});
                ++i;
            } else if (t[i] == ' ') {
                std::size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                tokens.push_back({t.substr(i, j - i), run.color, Token::Space});
                i = j;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
                tokens.push_back({t.substr(i, j - i), run.color, Token::Word});
                i = j;
            }
        }
    }
    return tokens;
}

void append(TextLine& line, const Token& token, float width) {
    // Runs of one colour that follow each other are merged, so text is drawn in few pieces.
    if (!line.runs.empty() && line.runs.back().color == token.color) {
        line.runs.back().text += token.text;
    } else {
        // The new piece takes the line's width so far, so the width may only be increased
        // afterwards.
        line.runs.push_back({token.text, token.color, line.width});
    }
    line.width += width;
}

TextLayout layout_at(const std::vector<Token>& tokens, float size, float max_width, const MeasureText& measure,
                     float line_spacing) {
    TextLayout layout;
    layout.size = size;
    layout.line_height = size * line_spacing;
    layout.lines.emplace_back();
    // Spaces wait here until a word follows on the same line; a wrap or break drops them, so
    // trailing spaces never count toward a line's width.
    std::vector<Token> pending_space;
    for (const Token& token : tokens) {
        TextLine& line = layout.lines.back();
        if (token.kind == Token::Break) {
            layout.lines.emplace_back();
            pending_space.clear();
            continue;
        }
        if (token.kind == Token::Space) {
            if (!line.runs.empty()) pending_space.push_back(token);
            continue;
        }
        float space_width = 0;
        for (const Token& s : pending_space) space_width += measure(s.text, size);
        const float word_width = measure(token.text, size);
        // A word too wide for any line stays on the empty line it starts, and layout_text sees the
        // excess width and shrinks the type.
        if (!line.runs.empty() && line.width + space_width + word_width > max_width) {
            layout.lines.emplace_back();
            pending_space.clear();
            space_width = 0;
        }
        // Fetched again because emplace_back may have moved the lines, which would leave `line`
        // dangling.
        TextLine& target = layout.lines.back();
        for (const Token& s : pending_space) append(target, s, measure(s.text, size));
        pending_space.clear();
        append(target, token, word_width);
    }
    return layout;
}

}  // namespace

TextLayout layout_text(const std::vector<TextRun>& runs, float size, float max_width, float max_height,
                       const MeasureText& measure, float line_spacing) {
    const auto tokens = tokenize(runs);
    TextLayout layout = layout_at(tokens, size, max_width, measure, line_spacing);
    // From size 20 this tries 18.4, 16.9 and so on down to about 10.3. The last attempt is
    // returned even if it still does not fit.
    for (float s = size * 0.92f; s >= size * 0.5f; s *= 0.92f) {
        bool too_wide = false;
        for (const auto& line : layout.lines) too_wide = too_wide || line.width > max_width + 0.5f;
        if (layout.height() <= max_height + 0.5f && !too_wide) break;
        layout = layout_at(tokens, s, max_width, measure, line_spacing);
    }
    return layout;
}

}  // namespace rf
