#include "shops/suppliers.h"

#include <gmock/gmock.h>

#include "app/search_jobs.h"
#include "base/image.h"
#include "support/fake_ai.h"
#include "window/app_driver.h"

namespace quilora::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr std::string_view PASTE_BOX =
    "Cemento gris 50 kg $245\nVarilla 3/8   189.50\nClavo 2 1/2 caja 100 - 85";
constexpr std::string_view PHOTO_FIELD = "¿Te la mandó en foto?";

auto is_line(const char* name, double price) {
    return AllOf(Field(&Producto::nombre, name), Field(&Producto::precio, price));
}

struct WithAi {
    FakeAi ai;
};

class Suppliers : public testing::Test, public WithAi, public AppDriver {
protected:
    void open_page() {
        ASSERT_TRUE(save_proveedores({{.nombre = "Don Beto",
                                       .telefono = "55 1234 5678 / 55 8765 4321",
                                       .productos = {{"Cal", 60, 1, "28/02/2025 09:00"},
                                                     {"Yeso", 90, 1, "05/03/2025 10:00"}}},
                                      {.nombre = "La Güera"}}));
        start({.tab = "proveedores"});
        finish_jobs();
    }

    void open_page_with_ai() {
        config.ia = ai.config();
        ai.answer(R"({"productos": [{"nombre": "Arena fina", "precio": 35}]})");
        open_page();
    }

    std::string write_photo() {
        const Path photo = sandbox.root() / "lista.png";
        sandbox.write(photo, *encode_png({1, 1, {9, 9, 9, 255}}));
        return path_text(photo);
    }

    void drop_photo() {
        window.drop_files({write_photo()});
        frame();
    }
};

TEST_F(Suppliers, APastedListIsSavedAndFoundByASearch) {
    start({.tab = "proveedores"});
    expect_sound_layout();
    click("+ Agregar proveedor");
    EXPECT_FALSE(find("Guardar")->enabled);
    EXPECT_FALSE(find("Borrar proveedor"));
    fill("Nombre", " Ferretería Sol ");
    click("Mayoreo");
    fill(PASTE_BOX, "Hola, ¿cómo estás?");
    EXPECT_TRUE(shows("No encontré precios en ese texto"));
    EXPECT_FALSE(find("Agregar 0 productos")->enabled);

    fill(PASTE_BOX, PASTE_BOX);
    click("Agregar 3 productos");
    click("Quitar", 1);
    fill("$245.00", "250");
    expect_sound_layout();
    click("Guardar");

    EXPECT_EQ(status(), "Ferretería Sol guardado: 2 productos en su lista");
    restart();
    const Proveedor& saved = app().proveedores.at(0);
    EXPECT_THAT(saved.formas, ElementsAre("tienda", "mayoreo"));
    EXPECT_THAT(saved.productos, ElementsAre(is_line("Cemento gris 50 kg", 250),
                                             is_line("Clavo 2 1/2 caja 100", 85)));
    app().query = "cemento gris";
    start_search(app());
    finish_jobs();
    EXPECT_THAT(app().offers, ElementsAre(AllOf(Field(&Offer::store, "Ferretería Sol"),
                                                Field(&Offer::price, 250))));
}

TEST_F(Suppliers, ACardShowsTheLatestDateAndReachesItsSupplier) {
    open_page();

    EXPECT_TRUE(find("2 productos en su lista · 05/03/2025 10:00"));
    EXPECT_TRUE(find("0 productos en su lista"));
    EXPECT_FALSE(find("WhatsApp", 1));
    for (const char* button : {"WhatsApp", "Pedir lista de precios", "Llamar"}) click(button);
    EXPECT_THAT(opened_addresses,
                ElementsAre(HasSubstr("/525512345678?text=Hola%2C%20"),
                            HasSubstr("?text=Hola%20Don%20Beto%2C"), "tel:5512345678"));
    expect_sound_layout();
}

TEST_F(Suppliers, OnlySavingOrDeletingChangesTheList) {
    open_page();
    const std::vector<Proveedor> before = app().proveedores;

    click("Editar / lista");
    click("Quitar");
    click("Cerrar");
    EXPECT_EQ(app().proveedores, before);

    click("Editar / lista", 1);
    fill("Notas", "fía");
    click("Guardar");
    click("Editar / lista");
    click("Borrar proveedor");
    EXPECT_FALSE(app().supplier_form);
    EXPECT_THAT(load_proveedores(), ElementsAre(AllOf(Field(&Proveedor::nombre, "La Güera"),
                                                      Field(&Proveedor::notas, "fía"))));
}

TEST_F(Suppliers, ASaveThatFailsIsNotCalledASuccess) {
    start({.tab = "proveedores"});
    sandbox.write(proveedores_path() / "in the way", "");

    click("+ Agregar proveedor");
    fill("Nombre", "Sol");
    click("Guardar");

    EXPECT_THAT(status(), StartsWith("No se pudo guardar proveedores.json: "));
}

TEST_F(Suppliers, ItsPageBecomesAStoreOnce) {
    open_page();
    click("Editar / lista");
    fill("Página web", " donbeto.example ");

    click("Buscar también en su página");
    click("Buscar también en su página");

    EXPECT_EQ(status(), "Su página quedó como tienda en línea: pruébala en Fuentes");
    expect_sound_layout();
    restart();
    EXPECT_THAT(app().config.fuente,
                ElementsAre(AllOf(Field(&Fuente::nombre, "Don Beto"),
                                  Field(&Fuente::url, "https://donbeto.example"))));
}

TEST_F(Suppliers, ADroppedPhotosLinesStartOnALineOfTheirOwn) {
    open_page_with_ai();
    click("Editar / lista", 1);
    fill(PASTE_BOX, "Grava 40");
    ai.hold();

    drop_photo();
    drop_photo();
    EXPECT_TRUE(shows("leyendo la foto…"));
    expect_sound_layout();
    ai.release();
    finish_jobs();

    EXPECT_THAT(ai.prompts(), SizeIs(1));
    EXPECT_TRUE(shows("✔ Leí la foto"));
    click("Agregar 2 productos");
    EXPECT_THAT(app().supplier_form->supplier.productos,
                ElementsAre(is_line("Grava", 40), is_line("Arena fina", 35)));
}

TEST_F(Suppliers, APhotosLinesNeverLandInAnotherSuppliersWindowButItsFailureIsTold) {
    const struct {
        std::string_view reply;
        std::string_view told;
    } cases[] = {
        {R"({"productos": [{"nombre": "Arena fina", "precio": 35}]})", ""},
        {"No veo precios en la foto.", "la IA no respondió en JSON"},
    };
    config.ia = ai.config();
    for (const auto& [reply, told] : cases) {
        ai.answer(std::string(reply));
        open_page();
        click("Editar / lista");
        ai.hold();
        drop_photo();
        click("Cerrar");
        click("Editar / lista", 1);

        ai.release();
        finish_jobs();

        EXPECT_EQ(app().supplier_form->paste_text, "");
        EXPECT_FALSE(shows("Leí la foto"));
        EXPECT_EQ(app().photo_status.value_or(""), told);
        EXPECT_TRUE(told.empty() || shows(told)) << told;
        EXPECT_TRUE(find("Leer foto con IA"));
    }
    EXPECT_THAT(ai.prompts(), SizeIs(2));
}

TEST_F(Suppliers, ATypedPhotoNeedsItsFileAndAnAi) {
    open_page();
    click("Editar / lista");
    EXPECT_FALSE(find("Leer foto con IA")->enabled);

    fill(PHOTO_FIELD, path_text(sandbox.root() / "no.png"));
    click("Leer foto con IA");
    EXPECT_TRUE(shows("no pude abrir la foto: "));

    fill(PHOTO_FIELD, " \"" + write_photo() + "\" ");
    click("Leer foto con IA");
    EXPECT_TRUE(shows("Para leer fotos configura una IA en Asistente"));
    EXPECT_FALSE(app().reading_photo);
}

TEST_F(Suppliers, TheCatalogueIsRefreshedAndItsLinksAreNotTrusted) {
    config.locales_csv = services.url("/locales.csv");
    config.locales_formulario = "https://registro.example/";
    open_page();
    EXPECT_TRUE(shows("no se pudo leer el catálogo de locales"));
    EXPECT_TRUE(shows("Aún no hay locales registrados cerca."));

    services.on(
        "/locales.csv",
        {.body = "Nombre,WhatsApp,Verificado,Mapa,Estrellas,Reseñas\n"
                 "Lupita,5511111111,,https://mapa.example/1,4.6,120\n"
                 "Materiales y Acabados La Trampa del Centro,5522222222,sí,file:///x.exe\n"});
    click("Actualizar locales");
    finish_jobs();

    EXPECT_TRUE(shows("✔ 2 locales verificados"));
    EXPECT_TRUE(find("★ 4.6 (120 reseñas) · Google Maps"));
    EXPECT_TRUE(find("sin estrellas todavía"));
    expect_sound_layout();
    click("Copiar liga para compartir");
    EXPECT_THAT(window.clipboard(), testing::EndsWith("Quilora: https://registro.example/"));
    for (const char* button : {"Registrar mi negocio", "WhatsApp", "Google Maps ↗"}) click(button);
    click("Google Maps ↗", 1);
    EXPECT_THAT(opened_addresses,
                ElementsAre("https://registro.example/", HasSubstr("/525511111111?"),
                            "https://mapa.example/1"));
    EXPECT_THAT(status(), StartsWith("No se pudo abrir"));
}

TEST_F(Suppliers, AnOffersCardTellsWhoItsLocalShopIs) {
    start();
    app().locales = {{.nombre = "Lupita",
                      .telefono = "55 1111 1111",
                      .productos = {{"Cal hidratada", 60}},
                      .externo = true,
                      .maps = "https://mapa.example/1",
                      .estrellas = 4.6f,
                      .verificado = true,
                      .actualizado = "01/03/2025"}};
    app().query = "cal hidratada";
    start_search(app());
    finish_jobs();
    app().detail_offer = app().offers.at(0);
    frame();

    for (const char* text : {"✔ con ficha en Google Maps", "★ 4.6 en Google Maps",
                             "Actualizó su lista: 01/03/2025", "No hagas depósitos"}) {
        EXPECT_TRUE(shows(text)) << text;
    }
    for (const char* button : {"WhatsApp", "Llamar", "Ver estrellas en Google Maps ↗"}) {
        click(button);
    }
    EXPECT_THAT(opened_addresses,
                ElementsAre(app().offers[0].url, "tel:5511111111", "https://mapa.example/1"));
    expect_sound_layout();

    app().locales.clear();
    frame();
    EXPECT_TRUE(shows("No hagas depósitos"));
    EXPECT_FALSE(find("Llamar"));
}

}  // namespace
}  // namespace quilora::test
