#include "model/proveedor.h"

#include <gmock/gmock.h>

#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TEST(Proveedor, IsSavedWithEveryKeyAndReadBack) {
    const Sandbox sandbox;
    const Proveedor shop{.nombre = "Ferretería",
                         .telefono = "55 1234 5678",
                         .productos = {{"Cemento gris 50 kg", 245}},
                         .formas = {"tienda", "mayoreo"},
                         .estrellas = 4.7f};
    ASSERT_TRUE(save_proveedores({shop}));
    ASSERT_TRUE(save_locales({}));

    EXPECT_EQ(sandbox.read(sandbox.data("proveedores.json")), R"([
  {
    "nombre": "Ferretería",
    "tipo": "tienda",
    "telefono": "55 1234 5678",
    "direccion": "",
    "web": "",
    "categorias": [],
    "notas": "",
    "productos": [
      {
        "nombre": "Cemento gris 50 kg",
        "precio": 245.0,
        "piezas": 1,
        "actualizado": ""
      }
    ],
    "formas": [
      "tienda",
      "mayoreo"
    ],
    "externo": false,
    "maps": "",
    "estrellas": 4.7,
    "resenas": null,
    "verificado": false,
    "actualizado": ""
  }
])");
    EXPECT_EQ(sandbox.read(sandbox.data("locales.json")), "[]");
    EXPECT_THAT(read_proveedores_file(proveedores_path()), ElementsAre(shop));
}

TEST(Proveedor, NeedsOnlyNamesAndPrices) {
    EXPECT_THAT(
        *parse_proveedores(R"([["X"], {"nombre":"", "tipo":"", "productos":[["Cal",9]]}])"),
        ElementsAre(Proveedor{"X", "tienda"}, Proveedor{.tipo = "", .productos = {{"Cal", 9, 1}}}));
    EXPECT_THAT(parse_proveedores("[[]]").error().text,
                StartsWith("invalid length 0, expected struct Proveedor with 15 elements"));
    EXPECT_THAT(parse_proveedores(R"([{"productos":[["Cal"]]}])").error().text,
                StartsWith("invalid length 1, expected struct Producto with 4 elements"));
}

}  // namespace
}  // namespace quilora::test
