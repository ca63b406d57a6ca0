/*
 * Draws the dialog for adding a store and acts on its buttons. The window exists while
 * app.add_store_form holds a form, and the fields edit that form in place. The trial button starts
 * a search with the form's current data, and the dialog shows form.test_result once there is one.
 * Saving and closing are handled after the dialog is drawn, because the drawing code works on
 * references into the form.
 */
#include "shops/screens/add_store_window.h"

#include <ranges>

#include "app/search_jobs.h"
#include "app/store_actions.h"
#include "app/widgets.h"
#include "base/text.h"
#include "model/money.h"
#include "settings/store_scope.h"

namespace quilora {
namespace {

constexpr float FIELD_WIDTH = 384;
constexpr int EXAMPLE_OFFERS = 3;

// Only a check of length that enables the buttons: "a.mx" has four characters and is refused,
// "a.com" passes.
bool has_page(const AddStoreForm& form) {
    return trim(form.pagina).size() > 4;
}

// A trial, running or ended, says nothing of another address.
void show_address_field(Ui& ui, AddStoreForm& form, std::string& address, std::string_view hint) {
    if (!ui.field(address, {.hint = hint, .width = FIELD_WIDTH, .size = 13}).changed) return;
    // Clearing this also enables the trial button again, since show_trial_row keeps it off while a
    // trial runs.
    form.testing.reset();
    form.test_result.reset();
}

void show_category_boxes(Ui& ui, AddStoreForm& form) {
    ui.grid({.gap = {14, 3}}, [&] {
        for (std::size_t i = 0; i < form.categories.size(); ++i) {
            // The first entry of STORE_CATEGORIES gets no box, so form.categories[0] belongs to
            // entry 1. The two lists must keep this shift of one.
            ui.checkbox(STORE_CATEGORIES[i + 1].label, form.categories[i]);
        }
    });
}

void show_trial_row(Ui& ui, App& app, AddStoreForm& form) {
    ui.row([&] {
        ui.field(form.test_query, {.hint = DEFAULT_TEST_QUERY, .width = 180, .size = 13});
        const bool ready = has_page(form) && !form.testing;
        if (secondary_button(ui, form.testing ? "Probando…" : "Probar", ready).clicked) {
            const std::string_view query = trim(form.test_query);
            // A blank query falls back to the text shown as the field's hint. The query is a view
            // into the form, so the trial gets a string of its own.
            start_store_test(app, add_store_from_form(form),
                             std::string(query.empty() ? DEFAULT_TEST_QUERY : query));
        }
    });
}

void show_add_store_fields(Ui& ui, App& app, AddStoreForm& form) {
    const Text caption = secondary_text(13);
    ui.grid({.gap = {12, 8}}, [&] {
        ui.label("Nombre", caption);
        ui.field(form.nombre, {.hint = "Ferretería Velmira", .width = FIELD_WIDTH, .size = 13});
        ui.label("Página", caption);
        show_address_field(ui, form, form.pagina, EXAMPLE_STORE_PAGE);
        ui.label("Búsqueda (opcional)", caption);
        // fmt turns the doubled braces into "{q}", the mark that stands for the searched words.
        // Labels that are not formatted write it with single braces.
        show_address_field(ui, form, form.busqueda,
                           fmt::format("{}/buscar?q={{q}}", EXAMPLE_STORE_PAGE));
        ui.label("Categorías", caption);
        show_category_boxes(ui, form);
        ui.label("Probar con", caption);
        show_trial_row(ui, app, form);
    });
}

void show_trial_result(Ui& ui, const StoreSearchResult& result) {
    // A failed trial does not prevent saving: the save button depends only on the name and the
    // page.
    if (!result) {
        ui.label(fmt::format("No funcionó: {}", result.error().text), {.color = palette().danger});
        ui.label(
            "Puedes guardarla igual y abrirla con «Abrir página», o pegar una dirección de "
            "búsqueda con {q}.",
            secondary_text(12));
        return;
    }
    ui.label(fmt::format("Funciona: {} productos con precio. Ejemplos:", result->size()),
             {.color = palette().accent});
    // With fewer offers than EXAMPLE_OFFERS, take simply stops at the end.
    for (const Offer& offer : *result | std::views::take(EXAMPLE_OFFERS)) {
        ui.label(fmt::format("{} · {}", format_currency(offer.price), offer.name),
                 one_line(secondary_text(12)));
    }
}

}  // namespace

void show_add_store_window(Ui& ui, App& app) {
    if (!app.add_store_form) return;
    AddStoreForm& form = *app.add_store_form;
    // The click is only noted inside the dialog and acted on after it, when no widget uses `form`
    // any more.
    bool save = false;
    const bool open =
        ui.dialog({.id = "add store", .title = "Agregar una tienda", .width = 550}, [&] {
            ui.label(
                "Pon la página principal de la tienda: la app busca sola su buscador. Si no lo "
                "encuentra, pega la dirección de una búsqueda y cambia lo buscado por {q}.",
                secondary_text(12.5f));
            ui.space(4);
            show_add_store_fields(ui, app, form);
            if (form.test_result) show_trial_result(ui, *form.test_result);
            ui.space(6);
            save = primary_button(ui, "Guardar tienda", !is_blank(form.nombre) && has_page(form))
                       .clicked;
        });
    // Saving is tested first, so it wins if the dialog also closes in the same call. Closing
    // without saving discards the form and with it everything typed.
    if (save) {
        save_store_form(app);
    } else if (!open) {
        app.add_store_form.reset();
    }
}

}  // namespace quilora
