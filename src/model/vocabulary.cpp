/*
 * Knows the words in product names: units, counts, roles, synonyms and kinds that exclude each
 * other. Constant tables are compiled once into a hash map from word to meaning, with generated
 * plurals added for nouns, synonyms and rivals. The comparisons look up the wanted word there and
 * then test the stated word against its list, allowing for plurals. Lookup is exact, so callers
 * must pass words as the tables have them, in lower case and without accents.
 */
#include "model/vocabulary.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/lists.h"
#include "base/text.h"

namespace quilora {
namespace {

// One row of a table: a meaning and, separated by spaces, the words that carry it.
template <class T>
struct Words {
    T meaning;
    std::string_view words;
};

using enum Dimension;

// Each factor converts to the unit of its dimension that has factor 1, such as the gram,
// millilitre or millimetre. So 2 kg becomes 2 × 1000 = 2000 and compares directly with 500 g. A
// word should stand in one row only, since a later row would replace its unit. It may still appear
// in the other tables: "a" is both ampere and a linking word.
constexpr Words<Unit> UNITS[] = {
    {PIECE, "pz pzs pza pzas pzaz pieza piezas unidad unidades unid uds pcs ct"},
    {{Weight, 0.001}, "mg"},
    {{Weight, 1}, "g gr grs gramo gramos"},
    {{Weight, 28.35}, "oz onza onzas"},
    {{Weight, 453.6}, "lb lbs libra libras"},
    {{Weight, 1e3}, "kg kgs kilo kilos kilogramo kilogramos"},
    {{Weight, 1e6}, "ton tonelada toneladas"},
    {{Volume, 1}, "ml cc mililitro mililitros"},
    {{Volume, 1e3}, "l lt lts ltr ltrs litro litros"},
    {{Volume, 3785}, "gal galon galones"},
    {{Volume, 1e6}, "m3"},
    {{Length, 1}, "mm milimetro milimetros"},
    {{Length, 10}, "cm cms centimetro centimetros"},
    {INCH, "\" in inch plg pul pulg pulgada pulgadas"},
    {{Length, 304.8}, "ft pie pies"},
    {{Length, 1e3}, "m mt mts mtr mtrs metro metros"},
    {{Area, 1}, "m2"},
    {{Data, 1e-3}, "mb"},
    {{Data, 1}, "gb giga gigas"},
    {{Data, 1e3}, "tb tera teras"},
    {{Power, 1}, "w watt watts vatios"},
    {{Power, 745.7}, "hp"},
    {{Power, 1e3}, "kw"},
    {{ApparentPower, 1}, "va"},
    {{ApparentPower, 1e3}, "kva"},
    {{Current, 1}, "a amp amps amper ampers ampere amperes amperios"},
    {{Voltage, 1}, "v volt volts voltios"},
    {{Charge, 1}, "mah"},
    {{Charge, 1e3}, "ah"},
    {{Rate, 1}, "hz"},
    {{Rate, 1e6}, "mhz mbps"},
    {{Rate, 1e9}, "ghz gbps"},
};

// Words that stand for a number of pieces, so that "docena" can be read as 12.
constexpr Words<std::uint16_t> COUNTS[] = {
    {2, "bipack duopack twopack"}, {3, "tripack"},  {6, "sixpack"},
    {12, "docena docenas"},        {100, "ciento"}, {1000, "millar millares"},
};

// These count only as they are written.
constexpr Words<Role> EXACT_WORDS[] = {
    {LINK, "a al c con de del e el en la las lo los no o p para por sin su u un una unas unos x y"},
    {KIT, "kit kits juego jgo set sets surtido surtida surtidos surtidas"},
    {PORTIONS,
     "ampolletas barras bolsas bolsitas botellas botellitas botes bultos cajas capsulas "
     "cartuchos envases frascos latas paquetes pares pastillas pliegos rollos sobrecitos sobres "
     "tabletas tubos"},
    {FEATURES,
     "anos argollas asas bandas bocas botones cajones canales capas cavidades charolas circuitos "
     "compartimentos compartimientos contactos dias dientes digitos divisiones entradas "
     "escalones espacios funciones grados hilos hjs hojas horas jugadores lavadas leches leds "
     "lineas luces meses modulos niveles nucleos paginas pasos peldanos personas pines polos "
     "posiciones puertas puertos quemadores ruedas salidas tazas tiempos velocidades vias"},
    {GRADE, "cal calibre ced cedula etapa grano mod n no num numero talla"},
    {SOLD_BY, "galon kg kilo kilogramo litro m3 metro tonelada"},
    {MAKER,
     "adata amd aorus apple asrock asus corsair crucial evga geforce gigabyte intel kingston "
     "motorola msi nvidia pny radeon samsung sandisk sapphire seagate sony wd xiaomi xpg zotac"},
};

// These count in the plural too.
constexpr Words<Role> NOUNS[] = {
    {PACKAGE,
     "bidon blister bolsa bote botella bulto caja cartera cj combo costal cubeta display empaque "
     "estuche frasco garrafa jgo juego kit lata lote multipack pack paq paquete pk pqt rollo "
     "saco set tramo"},
    {BULK, "bidon bote botella bulto costal cubeta frasco garrafa lata rollo saco tramo"},
    {ACCESSORY,
     "accesorio adaptador base cable carcasa cargador case chip correa cubierta despachador "
     "disipador dispensador eliminador estuche forro funda maletin mica mochila montura protector "
     "refaccion reemplazo repuesto skin soporte tapa"},
    {VAGUE,
     "agua bolsa camara centro cinta disco llave maquina memoria papel pasta pegamento pila "
     "pistola tarjeta"},
    {QUALITY,
     "acero aluminio amarillo amarilla azul blanco blanca carta chico chica cobre concreto cpvc "
     "desechable doble electrico electrica galvanizado gamer grande gris industrial inalambrico "
     "led madera metal mini natural negro negra oficina oficio plastico pvc rojo roja sanitario "
     "usb vegetal verde vidrio"},
    {WHOLE,
     "bikini cava comedor conjunto enfriador frigobar hielera inodoro lego organizador pijama "
     "puzzle refrigerador rompecabezas sala sanitario traje wc zapatera"},
    {DEVICE,
     "aspiradora cafetera compresor consola despachador dispensador engrapadora esmeriladora "
     "impresora licuadora mototool multifuncional pistola rotomartillo taladro"},
    // Hardware.
    {PRODUCT,
     "abrazadera adhesivo alambre apagador arena azulejo block bomba broca brocha cal calentador "
     "candado cemento cerradura clavo codo conector contacto cople desarmador escalera "
     "esmalte esmeriladora flexometro foco grava impermeabilizante interruptor ladrillo lampara "
     "lija malla manguera martillo mortero niple pala pegamento pegazulejo pija pintura pinza "
     "placa rodillo rondana rotomartillo sellador sierra silicon taladro taquete tee tinaco "
     "tornillo tubo tuerca valvula varilla yeso"},
    // Groceries and the home.
    {PRODUCT,
     "aceite aderezo aromatizante arroz atun azucar bebida botana cacahuate cafe cafetera carbon "
     "cebolla cereal cerveza chorizo cilantro cloro contenedor crema cuchara desodorante "
     "detergente dulce estufa frijol galleta gelatina gomita harina helado huevo jabon jamon "
     "jarabe jugo lavadora lavatrastes leche licuadora limon limpiador mantequilla mayonesa "
     "mermelada paleta pan papa plato playera queso refresco refrigerador sal salchicha salsa "
     "sarten sazonador semilla servilleta shampoo sopa suavizante taza tenedor toalla tortilla "
     "tostada vaso yogurt yoghurt"},
    // Computing and the office.
    {PRODUCT,
     "audifono bocina boligrafo calculadora carpeta cartucho celular computadora consola control "
     "cuaderno engrapadora escritorio folder gabinete grapa impresora lapiz laptop libreta "
     "marcador memoria mesa microfono monitor mouse multifuncional pc pila pluma procesador "
     "proyector regulador reloj router silla ssd tablet teclado television tinta toner "
     "ventilador"},
};

// The first word, then what stores call it too. It does not hold the other way round.
constexpr std::string_view SYNONYMS[] = {
    "aislante aislar",
    "aislar aislante",
    "apagador interruptor",
    "armado armex electrosoldado",
    "audifono auricular diadema headset",
    "block bloque",
    "bloque block",
    "bocina altavoz",
    "boligrafo pluma",
    "break ups",
    "camara webcam",
    "castillo armex",
    "celular smartphone telefono",
    "computadora pc laptop",
    "concreto cemento",
    "contacto tomacorriente receptaculo",
    "contenedor envase recipiente",
    "cuaderno libreta",
    "desarmador destornillador",
    "destornillador desarmador",
    "duplex doble",
    "engrapadora grapadora",
    "flexometro cinta",
    "foco bombilla lampara",
    "folder carpeta",
    "funda carcasa case protector",
    "hoja hjs",
    "impresora multifuncional",
    "jitomate tomate",
    "kit combo juego set",
    "juego kit set",
    "laptop notebook macbook",
    "libreta cuaderno",
    "llave valvula",
    "madre motherboard",
    "mouse raton",
    "pantalla tv television televisor",
    "papel hoja",
    "paso esfera bola compuerta",
    "pastilla interruptor breaker",
    "pegamento adhesivo cemento",
    "pija tornillo",
    "pila bateria",
    "pluma boligrafo",
    "poder alimentacion",
    "polo circuito espacio",
    "router ruteador enrutador",
    "ssd solido",
    "tarjeta motherboard",
    "teflon ptfe",
    "television tv pantalla televisor",
    "tornillo pija",
    "tubo tuberia",
    "tv pantalla television televisor",
    "video grafica",
    "web webcam",
    "yogurt yogur yoghurt",
};

// Kinds of a product that exclude each other. The words for one kind are joined by "/".
constexpr std::string_view RIVALS[] = {
    "alambrico/alambrica inalambrico/inalambrica",
    "amarillo/amarilla azul blanco/blanca gris negro/negra rojo/roja verde",
    "carta oficio tabloide",
    "cobre cpvc galvanizado/galvanizada pvc",
    "comestible/vegetal hidraulico/lubricante/motor/sintetico",
    "conduit hidraulico/hidraulica sanitario/sanitaria",
    "desechable ceramica/cristal/vidrio",
    "entera deslactosada/descremada/light almendra/coco/soya",
    "hdmi usb vga",
    "nvme sata",
};

// Makes the regular Spanish plural: "lapiz" gives "lapices", "limon" gives "limones" and "caja"
// gives "cajas". The word must not be empty, because its last letter is read.
std::string plural_of(std::string_view word) {
    if (word.ends_with('z')) return std::string(word.substr(0, word.size() - 1)) + "ces";
    return std::string(word) + (contains("dlnr", word.substr(word.size() - 1)) ? "es" : "s");
}

// Filled by its constructor and only read afterwards. The map's keys and the synonym lists are
// views into the constant tables or into the two deques, so a copy of this object would still
// point into the original.
class Vocabulary {
public:
    Vocabulary() {
        for (const auto& [unit, words] : UNITS) {
            // `unit` is bound by reference to the table row, so the stored address is that of
            // static data. Binding by value would leave a pointer to a loop variable.
            for (std::string_view word : split_words(words)) meanings_[word].unit = &unit;
        }
        for (const auto& [count, words] : COUNTS) {
            for (std::string_view word : split_words(words)) meanings_[word].count = count;
        }
        for (const auto& [role, words] : EXACT_WORDS) {
            // Roles are combined and never replaced, because a word can stand in several rows.
            // "juego" is a KIT here and becomes a PACKAGE as well in the next loop.
            for (std::string_view word : split_words(words)) meanings_[word].roles |= role;
        }
        for (const auto& [role, words] : NOUNS) {
            for (std::string_view word : split_words(words)) {
                meanings_[word].roles |= role;
                // The plural may already have a meaning of its own, which is extended. "bolsas" is
                // listed under PORTIONS and also gets PACKAGE and VAGUE from "bolsa".
                plural_meaning(word).roles |= role;
            }
        }
        for (std::string_view row : SYNONYMS) {
            // The split row has to be stored first, since the meanings keep only a span of it.
            const std::span words = synonyms_.emplace_back(split_words(row));
            // The first word and its plural share the rest of the row. This assigns and does not
            // add, so a second row with the same first word would replace the earlier one.
            meanings_[words[0]].synonyms = plural_meaning(words[0]).synonyms = words.subspan(1);
        }
        for (std::string_view row : RIVALS) add_rivals(split_words(row));
    }

    // Unknown words share one empty meaning, so callers need no null check. They find no synonyms
    // or rivals in it.
    const Meaning& find(std::string_view word) const {
        const auto found = meanings_.find(word);
        return found == meanings_.end() ? unknown_ : found->second;
    }

private:
    // Gives each word of a kind, and its plural, all words of the row's other kinds. From "carta
    // oficio tabloide", "carta" and "cartas" get "oficio" and "tabloide". Words joined by "/" do
    // not become rivals of each other.
    void add_rivals(std::span<const std::string_view> kinds) {
        for (std::string_view kind : kinds) {
            std::vector<std::string_view> rivals;
            for (std::string_view other : kinds) {
                if (other != kind) append(rivals, split(other, '/'));
            }
            for (std::string_view word : split(kind, '/')) {
                // Appends, because a word may stand in several rows: "hidraulico" excludes
                // "comestible" by one row and "conduit" by another.
                append(meanings_[word].rivals, rivals);
                append(plural_meaning(word).rivals, rivals);
            }
        }
    }

    // The map does not own its keys, so the new plural is stored before a view of it is used for
    // the lookup. If the word is known already, the existing entry is returned and its key stays
    // the older view.
    Meaning& plural_meaning(std::string_view word) {
        return meanings_[plurals_.emplace_back(plural_of(word))];
    }

    std::unordered_map<std::string_view, Meaning> meanings_;
    // A deque leaves its elements in place as it grows. In a vector, a reallocation would move the
    // strings and leave the map's keys dangling, above all for short texts kept inside the string
    // object.
    std::deque<std::string> plurals_;
    // Owns the split rows that the synonym spans point into, so nothing may be removed from it.
    std::deque<std::vector<std::string_view>> synonyms_;
    Meaning unknown_;
};

}  // namespace

const Meaning& meaning_of(std::string_view word) {
    // Built on the first call, which the language makes safe between threads, and constant from
    // then on. The references returned stay valid until the program's static objects are
    // destroyed.
    static const Vocabulary vocabulary;
    return vocabulary.find(word);
}

// True when the words are equal or one is the regular plural of the other, in either order.
// Nothing is looked up, so it also works for words in no table.
bool is_same_word(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) return a == b;
    // From here on `a` is the shorter word, the possible singular. The swap touches only the local
    // views.
    if (a.size() > b.size()) std::swap(a, b);
    // Words of one or two letters are mostly units and abbreviations, where an added "s" proves
    // nothing: "pc" and "pcs" stay different.
    if (a.size() < 3 || !b.ends_with('s')) return false;
    // One letter more can only be a plain "s", as in "foco" and "focos". Two letters more must be
    // "es", as in "limon" and "limones", or "ces" in place of a final "z", as in "lapiz" and
    // "lapices".
    if (b.size() == a.size() + 1) return b.starts_with(a);
    if (b.size() != a.size() + 2) return false;
    if (a.ends_with('z')) return b.ends_with("ces") && b.starts_with(a.substr(0, a.size() - 1));
    return b.ends_with("es") && b.starts_with(a);
}

// The order of the arguments matters, as only the wanted word's row is read. Wanted "concreto"
// accepts a stated "cemento", but wanted "cemento" has no row and does not accept "concreto".
// Plurals count on both sides: the wanted one has its own entry, the stated one passes through
// `is_same_word`.
bool is_synonym(std::string_view wanted, std::string_view stated) {
    return std::ranges::any_of(meaning_of(wanted).synonyms, [&](std::string_view synonym) {
        return is_same_word(synonym, stated);
    });
}

// Unlike synonyms, rivals hold both ways, because every word of a row receives the words of all
// other kinds. "hdmi" excludes "usb" and the reverse, while "blanco" and "blanca" are one kind and
// do not exclude each other. A word without rivals gives false.
bool is_rival(std::string_view wanted, std::string_view stated) {
    return std::ranges::any_of(meaning_of(wanted).rivals,
                               [&](std::string_view rival) { return is_same_word(rival, stated); });
}

}  // namespace quilora
