#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/budget.h"
#include "model/offer.h"
#include "model/proveedor.h"

// What is typed in the windows over the page. A window is open while its form exists.
namespace quilora {

struct InPersonQuoteForm {
    std::string item;
    std::string store;
    std::string phone;
    // Pieces per pack.
    std::string pack = "1";
    std::string packs;
    // Of one pack.
    std::string price;
    Canal canal = Canal::EnPersona;
    // Asked of a shop of the example, so its line goes with it.
    bool example = false;
};

inline constexpr std::string_view EXAMPLE_STORE_PAGE = "https://www.ferreteria-velmira.example";

struct AddStoreForm {
    std::string nombre;
    std::string pagina;
    // A search address with {q}.
    std::string busqueda;
    std::string test_query;
    // In the order of STORE_CATEGORIES, less its first row.
    std::array<bool, 5> categories = {true};
    // The ticket of the trial search that is running for this form.
    std::optional<std::uint64_t> testing;
    std::optional<StoreSearchResult> test_result;
};

struct ProjectEditor {
    // Nothing for a new project.
    std::optional<std::size_t> index;
    std::string name_text;
    std::string cap_text;
};

struct SupplierForm {
    // Nothing for a new supplier.
    std::optional<std::size_t> index;
    Proveedor supplier;
    std::string paste_text;
    // The ticket of the photo that is being read for this form.
    std::optional<std::uint64_t> photo;
    // How many products `parsed_text` holds, so that a long list is not read on every frame.
    std::size_t pasted_count = 0;
    std::string parsed_text;
};

}  // namespace quilora
