#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "app/theme.h"
#include "ui/ui.h"

// The pieces that give every screen the same look.
namespace quilora {

// Text styles.
Text secondary_text(float size);
Text muted_text(float size);
// Cut with an ellipsis rather than wrapped.
Text one_line(Text style);
// Monospace, and never cut or wrapped.
Text money_text(float size = 12.5f, Color color = {});
Text strong(Text style);

void show_page_title(Ui& ui, std::string_view title);
// A caption, in capitals.
void show_muted_label(Ui& ui, std::string_view text);
Response show_badge_label(Ui& ui, std::string_view text, Color color, Color background);
float badge_width(const Ui& ui, std::string_view text);
// Amber on soft amber.
Response show_notice_badge(Ui& ui, std::string_view text);
// Green for a status that begins with "✔", as what is ready or done; amber for any other.
void show_readiness(Ui& ui, std::string_view text, float size = 11.5f);
void show_dot(Ui& ui, Color color, float radius = 4);
void show_initial_badge(Ui& ui, std::string_view name, bool active);
// Centred, `top` points down: a title over lines of explanation.
void show_empty_state(Ui& ui, float top, std::string_view title,
                      std::initializer_list<std::string_view> lines, float lines_size = 14);

// Frames, as wide as their room; change a member for a variant.
Box show_card_frame(Margin padding = 14, Color fill = palette().card_fill);
// Takes clicks, and is marked while selected.
Box choice_card_frame(bool selected, Margin padding);
// Soft amber.
Box notice_frame(Margin padding);

void show_card(Ui& ui, Content content);
void show_table_card(Ui& ui, Content content);
void show_stat_card(Ui& ui, std::string_view title, std::string_view value, std::string_view note,
                    bool highlight = false);

Button primary_style(bool enabled = true);
Response primary_button(Ui& ui, std::string_view text, bool enabled = true);
Response secondary_button(Ui& ui, std::string_view text, bool enabled = true);
// A suggestion to click.
Response pill_button(Ui& ui, std::string_view text);
// A switch in the shape of a pill.
Response chip_button(Ui& ui, std::string_view text, bool on);

// What the two fields below hold; a form that takes the same numbers as text holds no more.
inline constexpr double MOST_FIELD_PRICE = 10'000'000;
inline constexpr std::uint32_t MOST_FIELD_COUNT = 100'000;

// From 0 to the most.
Response price_field(Ui& ui, double& price, double speed);
// From 1 to the most.
Response count_field(Ui& ui, std::uint32_t& count, std::string_view suffix = "");

}  // namespace quilora
