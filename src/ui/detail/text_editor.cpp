/*
 * Edits a field's text by the keys of the frame, and maps between byte offsets and places on the
 * screen. FieldLayout splits the text into lines that are views into it, and finds carets and
 * clicks from those. TextEditor first moves the caret by that layout, then deletes, then either
 * runs a shortcut or inserts what was typed. Edits go through replace_selection, which records an
 * undo step, while restore carries states between undo and redo. Caret and anchor must stay within
 * the text.
 */
#include "ui/detail/text_editor.h"

#include <imgui.h>

#include <cmath>

#include "base/text.h"
#include "ui/detail/text_layout.h"

namespace quilora::detail {
namespace {

constexpr std::size_t MAX_UNDO_STEPS = 200;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. The end of the text gives
// false, which stops the loop in step_forward.
bool continues_char(std::string_view text, std::size_t offset) {
    return offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80;
}

bool is_break(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

// By word, blanks are passed first and then the word: in "one two " offset 8 becomes 4. Otherwise
// one character is passed with all its bytes.
std::size_t step_back(std::string_view text, std::size_t offset, bool by_word) {
    if (by_word) {
        while (offset > 0 && is_break(text[offset - 1])) --offset;
        while (offset > 0 && !is_break(text[offset - 1])) --offset;
    } else if (offset > 0) {
        do --offset;
        while (offset > 0 && continues_char(text, offset));
    }
    return offset;
}

// By word it stops at the start of the next one: in "one two" offset 0 becomes 4.
std::size_t step_forward(std::string_view text, std::size_t offset, bool by_word) {
    if (by_word) {
        while (offset < text.size() && !is_break(text[offset])) ++offset;
        while (offset < text.size() && is_break(text[offset])) ++offset;
    } else if (offset < text.size()) {
        do ++offset;
        while (continues_char(text, offset));
    }
    return offset;
}

bool pressed(ImGuiKey key) {
    return ImGui::IsKeyPressed(key);
}

// AltGr, which types "@" and "\" on a Spanish keyboard, arrives as Control and Alt.
bool control_held() {
    return ImGui::GetIO().KeyCtrl && !ImGui::GetIO().KeyAlt;
}

std::string_view selection(const TextEditor& editor, std::string_view text) {
    const auto [from, to] = std::minmax(editor.caret, editor.anchor);
    return text.substr(from, to - from);
}

// Gives nothing when no movement key was pressed, and leaves the anchor to the caller. Left and
// Right without Shift take a selection to its edge instead of stepping.
std::optional<std::size_t> moved_caret(const TextEditor& editor, std::string_view text,
                                       const FieldLayout& layout, float line) {
    const bool control = control_held();
    const bool collapses = editor.caret != editor.anchor && !ImGui::GetIO().KeyShift;
    const auto [from, to] = std::minmax(editor.caret, editor.anchor);
    const auto lines_down = [&](float count) {
        // Half a line more aims at the middle of the target line: with lines of 20, a caret whose
        // top is at 40 looks at 30 for Up and at 70 for Down.
        return layout.offset_at(layout.position_of(editor.caret) + Vec2{0, (count + 0.5f) * line});
    };
    if (pressed(ImGuiKey_LeftArrow))
        return collapses ? from : step_back(text, editor.caret, control);
    if (pressed(ImGuiKey_RightArrow)) {
        return collapses ? to : step_forward(text, editor.caret, control);
    }
    if (pressed(ImGuiKey_UpArrow)) return lines_down(-1);
    if (pressed(ImGuiKey_DownArrow)) return lines_down(1);
    if (pressed(ImGuiKey_Home)) return control ? 0 : layout.start_of(layout.line_of(editor.caret));
    if (pressed(ImGuiKey_End)) {
        return control ? text.size() : layout.end_of(layout.line_of(editor.caret));
    }
    return std::nullopt;
}

void replace_selection(TextEditor& editor, std::string& text, std::string_view with) {
    // An edit that changes nothing must not add an undo step or lose the redo steps.
    if (with.empty() && editor.caret == editor.anchor) return;
    if (editor.undo.size() == MAX_UNDO_STEPS) editor.undo.erase(editor.undo.begin());
    editor.undo.push_back({text, editor.caret});
    editor.redo.clear();
    const std::size_t from = std::min(editor.caret, editor.anchor);
    text.replace(from, selection(editor, text).size(), with);
    editor.caret = editor.anchor = from + with.size();
}

// Undo and redo are the same move with the stacks exchanged: the present text goes onto `to`, and
// the last step of `from` takes its place.
void restore(TextEditor& editor, std::string& text, std::vector<TextEditor::Step>& from,
             std::vector<TextEditor::Step>& to) {
    if (from.empty()) return;
    to.push_back({std::move(text), editor.caret});
    text = std::move(from.back().text);
    editor.caret = editor.anchor = from.back().caret;
    from.pop_back();
}

// Without "\r", line ends of "\r\n" become "\n". A field of one row gets its lines joined by
// blanks.
std::string pasted_text(const Field& field) {
    const char* clipboard = ImGui::GetClipboardText();
    const std::string text = remove_chars(repair_utf8(clipboard ? clipboard : ""), "\r");
    return field.rows > 1 ? text : join(split_lines(text), " ");
}

void take_shortcuts(TextEditor& editor, std::string& text, const Field& field) {
    const bool cuts = pressed(ImGuiKey_X);
    if ((cuts || pressed(ImGuiKey_C)) && !field.password && editor.caret != editor.anchor) {
        ImGui::SetClipboardText(std::string(selection(editor, text)).c_str());
        if (cuts) replace_selection(editor, text, "");
    }
    if (pressed(ImGuiKey_A)) editor.select_all(text);
    if (pressed(ImGuiKey_V)) replace_selection(editor, text, pasted_text(field));
    if (pressed(ImGuiKey_Z)) restore(editor, text, editor.undo, editor.redo);
    if (pressed(ImGuiKey_Y)) restore(editor, text, editor.redo, editor.undo);
}

}  // namespace

FieldLayout::FieldLayout(std::string_view text, const Text& style, bool masked,
                         std::optional<float> wrap_width)
    : text_(text),
      style_(style),
      masked_(masked),
      lines_(wrap_width ? wrap_lines(text, style, *wrap_width) : std::vector{text}) {}

std::size_t FieldLayout::start_of(std::size_t line) const {
    return static_cast<std::size_t>(lines_[line].data() - text_.data());
}

// With "ab cd" wrapped as "ab " and "cd", the first line ends at 2, not 3. After a line feed the
// next line starts one byte later, so the end is kept as it is.
std::size_t FieldLayout::end_of(std::size_t line) const {
    const std::size_t end = start_of(line) + lines_[line].size();
    // The end of a wrapped line is the start of the next, so the caret stops one short of it.
    const bool wrapped = line + 1 < lines_.size() && start_of(line + 1) == end;
    return wrapped ? step_back(text_, end, false) : end;
}

// An offset where a wrapped line meets the next belongs to the later one.
std::size_t FieldLayout::line_of(std::size_t offset) const {
    std::size_t line = 0;
    while (line + 1 < lines_.size() && start_of(line + 1) <= offset) ++line;
    return line;
}

float FieldLayout::width_of(std::string_view part) const {
    return masked_ ? static_cast<float>(char_count(part)) * char_width(U'•', style_)
                   : text_width(part, style_);
}

Vec2 FieldLayout::position_of(std::size_t offset) const {
    const std::size_t line = line_of(offset);
    return {width_of(lines_[line].substr(0, offset - start_of(line))),
            static_cast<float>(line) * line_height(style_)};
}

// The nearest boundary between characters wins: with characters 10 wide, 14 gives the offset after
// the first and 16 the one after the second. Places above or below the text fall on its first or
// last line.
std::size_t FieldLayout::offset_at(Vec2 position) const {
    const auto row = static_cast<std::size_t>(std::max(position.y / line_height(style_), 0.0f));
    const std::size_t line = std::min(row, lines_.size() - 1);
    std::size_t offset = start_of(line);
    for (float x = 0; offset < end_of(line);) {
        const std::size_t next = step_forward(text_, offset, false);
        const float width = width_of(text_.substr(offset, next - offset));
        if (position.x < x + width / 2) break;
        x += width;
        offset = next;
    }
    return offset;
}

void TextEditor::select_all(std::string_view text) {
    anchor = 0;
    caret = text.size();
}

// In "one two" a caret at 3 selects "one" and a caret at 4 selects "two".
void TextEditor::select_word(std::string_view text) {
    anchor = caret;
    while (anchor > 0 && !is_break(text[anchor - 1])) --anchor;
    while (caret < text.size() && !is_break(text[caret])) ++caret;
}

void TextEditor::take_keys(std::string& text, const FieldLayout& layout, const Field& field) {
    // The layout describes the text before this frame's edits, so the caret must move before they
    // are made.
    if (const auto moved = moved_caret(*this, text, layout, line_height({.size = field.size}))) {
        caret = *moved;
        if (!ImGui::GetIO().KeyShift) anchor = caret;
    }
    if (const bool back = pressed(ImGuiKey_Backspace); back || pressed(ImGuiKey_Delete)) {
        // With no selection, the character or word beside the caret becomes one. At the text's
        // edge it stays empty, and nothing is removed.
        if (caret == anchor)
            anchor = (back ? step_back : step_forward)(text, caret, control_held());
        replace_selection(*this, text, "");
    }
    // Returning here keeps the characters of a shortcut out of the text.
    if (control_held()) return take_shortcuts(*this, text, field);

    std::string typed;
    for (const ImWchar character : ImGui::GetIO().InputQueueCharacters) {
        if (character >= ' ' && character != 0x7F) append_char(typed, character);
    }
    if (field.rows > 1 && (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeypadEnter))) typed += '\n';
    // What was typed in one frame makes one undo step.
    if (!typed.empty()) replace_selection(*this, text, typed);
}

}  // namespace quilora::detail
