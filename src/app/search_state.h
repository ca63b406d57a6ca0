#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace quilora {

// One row of a search's progress: a store, or one of the steps below.
struct StoreStatus {
    enum class State { Pending, Done, Failed };

    std::string name;
    State state = State::Pending;
    // The offers it gave, when done.
    std::size_t count = 0;
    std::string error;
};

inline constexpr std::string_view SUPPLIERS_ROW = "Locales y proveedores";
inline constexpr std::string_view AI_READING_ROW = "IA";
inline constexpr std::string_view AI_REVIEW_ROW = "IA revisando";

enum class SortOrder { Cheapest, PerPiece, Price, Store, Nearest };

enum class PieceFilter { All, Loose, Kits };

struct ResultFilters {
    static constexpr std::uint32_t mayoreo_min_piezas = 50;
    static constexpr float relevancia_minima = 0.6f;

    bool mayoreo = false;
    bool certificadas = false;
    bool con_existencia = false;
    bool promociones = false;
    std::string precio_max;
    std::string que_diga;
    std::set<std::string> tiendas_ocultas;
};

}  // namespace quilora
