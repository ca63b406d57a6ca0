/*
 * Draws the roles tab: a chooser of role cards and, beside or below it, the heading, introduction,
 * quote table and promotions of the current role. The two halves meet only in App: a click in the
 * chooser goes to select_role, and the list drawn after it looks the current role up again. The
 * quote is rebuilt from app on each draw and lent to the table and the promotions, so no quote is
 * kept between draws.
 */
#include "screens/roles/roles_tab.h"

#include "app/offer_widgets.h"
#include "app/quote_jobs.h"
#include "app/role_quote.h"
#include "app/roles.h"
#include "app/saving.h"
#include "app/widgets.h"
#include "base/text.h"
#include "model/money.h"
#include "screens/roles/role_table.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

constexpr float CHOOSER_WIDTH = 250;
// In a narrower window the table, with its widest quantities, would scroll sideways beside the
// chooser and hide its buttons.
constexpr float SIDE_BY_SIDE_WIDTH = 1220;
constexpr std::size_t PROMOTIONS_SHOWN = 6;

// A brief card leaves the description to its tooltip.
Response show_role_card(Ui& ui, const RolePreset& role, bool selected, bool brief) {
    const Response card = ui.row(choice_card_frame(selected, brief ? 6 : 10), [&] {
        show_initial_badge(ui, role.title, selected);
        ui.column({.gap = 2}, [&] {
            ui.label(role.title, {.size = brief ? 12.5f : 14,
                                  .color = selected ? palette().accent : palette().text});
            if (!brief) ui.label(role.description, muted_text(11));
        });
    });
    return brief ? card.tooltip(role.description) : card;
}

void show_role_chooser(Ui& ui, App& app, bool above_list) {
    ui.column({.width = above_list ? FILL : CHOOSER_WIDTH}, [&] {
        show_muted_label(ui, "¿A qué te dedicas?");
        ui.columns({.count = above_list ? 4u : 1u}, [&] {
            for (const RolePreset& role : role_presets()) {
                // The card is drawn inside this condition, so the loop must reach it for each
                // role; a role that was not clicked only skips the two steps below.
                if (!show_role_card(ui, role, role.id == app.rol, above_list).clicked) continue;
                select_role(app, std::string(role.id));
                // Saved after select_role, so that the stored session holds the new role and not
                // the one before it.
                save_session(app);
            }
        });
    });
}

void show_role_heading(Ui& ui, App& app) {
    ui.row([&] {
        show_page_title(ui, get_current_role(app).title);
        ui.spacer();
        const bool idle = app.role_pending == 0;
        if (secondary_button(ui, idle ? "Cotizar toda la lista" : "Cotizando…", idle).clicked) {
            start_role_quote(app);
        }
        // One row with an offer is enough, and an empty role_rows gives false. This runs after the
        // quote button, so a click there already counts in the same draw.
        const bool quoted = std::ranges::any_of(
            app.role_rows, [](const RoleRow& row) { return !row.offers.empty(); });
        if (primary_button(ui, "Agregar lo mejor al presupuesto", quoted).clicked) {
            // The heading comes before the list has built its quote, so this click makes its own
            // from the rows as they stand.
            add_purchases_to_budget(app, pick_best_role_offers(app, make_role_quote(app)));
        }
    });
}

void show_role_introduction(Ui& ui, const App& app) {
    std::vector<std::string_view> categories;
    for (const std::string_view key : get_current_role(app).categorias) {
        categories.push_back(category_label(key));
    }
    ui.label(fmt::format("Busca en {} tiendas de: {}. Marca lo que necesitas y ajusta cantidades.",
                         role_stores(app).size(), join(categories, ", ")),
             secondary_text(12.5f));
}

void show_promotion_row(Ui& ui, const Offer& offer) {
    ui.row([&] {
        // When show_discount_badge returns false the row still gets a badge, the plain "promo"
        // one.
        if (!show_discount_badge(ui, offer)) show_notice_badge(ui, "promo");
        ui.label(fmt::format("{} · {}", offer.name, offer.store), one_line({.size = 12.5f}));
        ui.spacer();
        // The list price is optional; without one the row shows the current price alone.
        if (offer.list_price) {
            Text before = money_text(12.5f, palette().text_muted);
            before.struck = true;
            ui.label(format_currency(*offer.list_price), before);
        }
        ui.label(format_currency(offer.price), money_text(12.5f, palette().accent));
    });
}

void show_role_promotions(Ui& ui, std::span<const Offer* const> promotions) {
    show_card(ui, [&] {
        show_muted_label(ui, "Promociones encontradas");
        if (promotions.empty()) {
            ui.label("Cotiza la lista para ver promociones y descuentos de las tiendas.",
                     muted_text(12.5f));
        }
        // first() must not be asked for more than the span holds, hence the min: 2 promotions give
        // 2 rows, 9 give 6, and an empty span gives none.
        for (const Offer* offer : promotions.first(std::min(promotions.size(), PROMOTIONS_SHOWN))) {
            show_promotion_row(ui, *offer);
        }
    });
}

void show_role_list(Ui& ui, App& app) {
    ui.column({.width = FILL}, [&] {
        show_role_heading(ui, app);
        show_role_introduction(ui, app);
        // After the heading, whose button drops the offers that this points to.
        const RoleQuote quote = make_role_quote(app);
        show_table_card(ui, [&] { show_role_table(ui, app, quote); });
        show_role_promotions(ui, quote.promotions);
    });
}

}  // namespace

void show_roles_tab(Ui& ui, App& app) {
    // A window exactly 1220 wide still gets the two side by side; 1219 stacks them, and the
    // chooser then fills the width with four brief cards across.
    const bool stacked = ui.window_size().x < SIDE_BY_SIDE_WIDTH;
    // The same calls serve both layouts and only the container differs. The chooser stays first,
    // so a role picked in it is the one the list shows in this draw.
    const auto show_both = [&] {
        show_role_chooser(ui, app, stacked);
        show_role_list(ui, app);
    };
    const Box page{.width = FILL, .gap = 14, .align = Align::Start};
    stacked ? ui.column(page, show_both) : ui.row(page, show_both);
}

}  // namespace quilora
