#include <gtest/gtest.h>

#include "window/app_driver.h"

namespace quilora::test {
namespace {

// Each tab, and each window that opens by name, with nothing stored and with the example.
TEST(EveryScreen, FitsEmptyAndWithTheExampleInEverySizeAndAt150Percent) {
    for (const bool demo : {false, true}) {
        for (const std::string_view name :
             {"asistente", "buscar", "detalle", "roles", "tiendas", "tienda-nueva", "cerca",
              "presupuesto", "historial", "pedidos", "proveedores", "proveedor", "fuentes"}) {
            SCOPED_TRACE(fmt::format("{}{}", name, demo ? " with the example" : ""));
            AppDriver window;
            window.start({.tab = std::string(name), .demo = demo});
            window.expect_sound_layout();
            window.close();
        }
    }
}

}  // namespace
}  // namespace quilora::test
