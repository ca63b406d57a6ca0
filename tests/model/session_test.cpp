#include "model/session.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "support/sandbox.h"

namespace quilora::test {
namespace {

using testing::StartsWith;

// Every key of every record, in its order, each with a value of its own.
constexpr std::string_view FULL_SESSION = R"({
  "tema_claro": true,
  "proyectos": [
    {
      "nombre": "Baño",
      "tope": 2500.0,
      "lineas": [
        {
          "item": "Tornillo 1\"",
          "store": "La Esquina",
          "canal": "EnPersona",
          "pack": 100,
          "packs": 2,
          "price_pack": 89.5,
          "url": "https://tienda.example/p/1",
          "phone": "55 1234 5678",
          "fetched": "10/03/2025 09:30",
          "note": "Sin cambio",
          "image": "https://tienda.example/1.png"
        }
      ]
    }
  ],
  "proyecto_actual": 7,
  "ubicacion": "06700",
  "usar_ubicacion": false,
  "cantidad": "12",
  "rol": "construccion",
  "actualizado": "09/03/2025 18:00",
  "presupuesto": [],
  "pedidos": [
    {
      "nombre": "Semanal",
      "cada_dias": 15,
      "donde": "favorita",
      "tienda_favorita": "La Esquina",
      "whatsapp": "5511112222",
      "articulos": [],
      "ultima": "2025-03-01",
      "cotizado_el": "01/03/2025 07:00 · automático",
      "cotizado": [],
      "total_anterior": null,
      "faltantes": [
        "cal"
      ],
      "activo": false
    }
  ],
  "tiendas_favoritas": [
    "La Esquina"
  ],
  "favoritos": [
    {
      "busqueda": "cemento",
      "cantidad": 3,
      "url": "https://tienda.example/p/2",
      "tienda": "El Centro",
      "imagen": "https://tienda.example/2.png"
    }
  ],
  "pedidos_con_app_cerrada": true,
  "busqueda_ia": false
})";

Result<std::optional<FileStamp>> store(const Guardado& session) {
    return update_session(session_path(), [&](std::optional<Guardado>) { return session; });
}

TEST(Session, IsWrittenBackByteForByte) {
    const Sandbox sandbox;
    const Result<Guardado> session = parse_session(FULL_SESSION);
    ASSERT_TRUE(session) << session.error().text;
    const BudgetLine& line = session->proyectos.at(0).lineas.at(0);
    EXPECT_EQ(line.canal, Canal::EnPersona);
    EXPECT_EQ(line.pack, 100u);
    EXPECT_EQ(line.packs, 2u);

    const auto stamp = store(*session);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(*stamp, file_stamp(session_path()));
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json")), FULL_SESSION);
    EXPECT_EQ(read_session(session_path()), *session);
}

TEST(Session, FillsMissingKeys) {
    EXPECT_EQ(*parse_session("{}"), Guardado{.busqueda_ia = true});
    EXPECT_EQ(*parse_session("[true]"), (Guardado{.tema_claro = true, .busqueda_ia = true}));

    const Guardado session = *parse_session(R"({"proyectos":[["Casa"]], "pedidos":[{"nombre":"A"}],
        "favoritos":[["cal",2]], "presupuesto":[["Cal","T","EnLinea",0,2,-1,"",""]]})");
    EXPECT_EQ(session.proyectos.at(0), Proyecto{.nombre = "Casa"});
    EXPECT_EQ(session.pedidos.at(0),
              (Pedido{.nombre = "A", .cada_dias = 7, .donde = "todas", .activo = true}));
    EXPECT_EQ(session.favoritos.at(0), (Articulo{"cal", 2}));
    EXPECT_EQ(session.presupuesto.at(0), (BudgetLine{"Cal", "T", Canal::EnLinea, 0, 2, -1}));
}

TEST(Session, FailsWholeOnOneBadRecord) {
    const std::pair<const char*, const char*> rows[] = {
        {"5", "invalid type: integer `5`, expected struct Guardado at line 1 column 1"},
        {R"({"proyecto_actual":-1})", "invalid value: integer `-1`, expected usize"},
        {R"({"proyecto_actual":1.0})", "invalid type: floating point `1.0`, expected usize"},
        {R"({"busqueda_ia":null})", "invalid type: null, expected a boolean"},
        {R"({"rol":"a","rol":"a"})", "duplicate field `rol`"},
        {R"([false,[],0,"",false,"","","",[],[],[],[],false,true,1])", "trailing characters"},
        {R"({"proyectos":[[]]})", "invalid length 0, expected struct Proyecto with 3 elements"},
        {R"({"pedidos":[[]]})", "invalid length 0, expected struct Pedido with 12 elements"},
        {R"({"favoritos":[["cal"]]})",
         "invalid length 1, expected struct Articulo with 5 elements"},
        {R"({"presupuesto":[["a","b","EnLinea",1,1,1,""]]})",
         "invalid length 7, expected struct BudgetLine with 11 elements"},
        {R"({"presupuesto":[{"store":"b"}]})", "missing field `item`"},
    };
    for (const auto& [text, error] : rows) {
        const Result<Guardado> session = parse_session(text);
        ASSERT_FALSE(session) << text;
        EXPECT_THAT(session.error().text, StartsWith(error));
    }
}

TEST(Session, AlwaysHasACurrentProject) {
    const std::vector<BudgetLine> lines = {{.item = "Cal"}};
    Guardado old_layout{.proyecto_actual = 3, .presupuesto = lines};
    ensure_default_project(old_layout);
    EXPECT_EQ(old_layout, (Guardado{.proyectos = {{"Mi presupuesto", std::nullopt, lines}}}));

    Guardado past_the_end{.proyectos = {{"A"}, {"B"}}, .proyecto_actual = 7};
    ensure_default_project(past_the_end);
    EXPECT_EQ(past_the_end, (Guardado{.proyectos = {{"A"}, {"B"}}, .proyecto_actual = 1}));
}

TEST(Session, NeverWritesWhatWouldNotReadBack) {
    const Sandbox sandbox;
    ASSERT_TRUE(store({.proyectos = {{"Ba\xF1o", INFINITY}}}));
    const Guardado readable{.proyectos = {{"Ba�o"}}};
    EXPECT_EQ(read_session(session_path()), readable);

    const auto refused = store({.proyectos = {{"Casa", 100, {{.price_pack = NAN}}}}});
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().text, StartsWith("No se pudo guardar sesion.json: "));
    EXPECT_EQ(read_session(session_path()), readable);
}

TEST(Session, LeavesABrokenFileAloneUntilThereIsSomethingToSave) {
    const Sandbox sandbox;
    sandbox.write(session_path(), "{roto");
    ASSERT_TRUE(
        update_session(session_path(), [](std::optional<Guardado> stored) { return stored; }));
    EXPECT_EQ(sandbox.read(session_path()), "{roto");

    ASSERT_TRUE(store({}));
    EXPECT_EQ(sandbox.read(sandbox.data("sesion.json.ilegible")), "{roto");
}

TEST(Session, LosesNoChangeOfConcurrentWriters) {
    const Sandbox sandbox;
    const auto add_projects = [path = session_path()] {
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(update_session(path, [](std::optional<Guardado> stored) {
                Guardado session = stored.value_or(Guardado());
                session.proyectos.emplace_back();
                return session;
            }));
        }
    };
    {
        const std::jthread writers[] = {std::jthread(add_projects), std::jthread(add_projects),
                                        std::jthread(add_projects)};
    }
    EXPECT_EQ(read_session(session_path()).value().proyectos.size(), 30u);
}

}  // namespace
}  // namespace quilora::test
