/*
 * Holds one constant, a complete TOML settings document with Spanish comments for the person who
 * edits it; no code runs here. Its top part has general settings, then comes the table of the
 * assistant, then one [[fuente]] block for each store, grouped under headings by kind of shop. The
 * include is needed for more than the type: a const at namespace scope is private to its source
 * file unless an extern declaration, here the one in the header, has been seen first.
 */
#include "settings/default_sources.h"

namespace quilora {

// The raw string takes quotes, braces and backslashes as they are, and ends only at a closing
// parenthesis followed by toml and a quote, so that sequence must not occur in the text. Order
// matters in TOML: version, denue_token and radio_km have to stay above [ia], because a key after
// a table header belongs to that table. In the same way each line below a [[fuente]] belongs to
// that store until the next header. The words in categorias must be spelled like the keys of
// STORE_CATEGORIES, without accents, or the store is not found under that category. Names should
// stay unique, since find_store stops at the first match.
const std::string_view DEFAULT_SOURCES_TOML = R"toml(# Morvane Quilora · tiendas donde se busca
#
# Cada [[fuente]] es una tienda. Puedes agregar, quitar o desactivar (activa = false).
# tipo:
#   "auto"  → solo pon la página de inicio en url; la app encuentra el buscador de la tienda sola.
#   "web"   → url de la página de búsqueda; {q} = lo que buscas (tornillo%20madera), {q-} = con guiones (tornillo-madera).
#   "vtex", "shopify" → tiendas hechas con esas plataformas (url = página de inicio).
#   "mercadolibre_api" → API oficial (necesita token).
# categorias: ferreteria, computo, oficina, super, general (los roles buscan en sus categorías).
# certificada = true: tienda formal con página oficial, factura y garantía.
# verificada = true: su búsqueda ya se probó. Las demás se confirman con "Probar todas".
# Amazon no está porque sus términos prohíben leer sus páginas con programas.

version = 5
denue_token = ""
radio_km = 8

# Asistente con IA: "ollama" (gratis, en tu computadora) o "claude" (necesita clave de API).
[ia]
proveedor = "ollama"
ollama_url = "http://localhost:11434"
ollama_modelo = ""
claude_api_key = ""
claude_modelo = "claude-haiku-5-5"

# ---------- Construcción y ferretería ----------
[[fuente]]
nombre = "The Home Depot México"
tipo = "web"
url = "https://www.homedepot.com.mx/s/{q}"
enlace_contiene = "/p/"
categorias = ["ferreteria", "general"]
certificada = true
verificada = true

[[fuente]]
nombre = "Ferrepat"
tipo = "web"
url = "https://www.ferrepat.com/tienda?search={q}"
inicio = "https://www.ferrepat.com/"
categorias = ["ferreteria"]
certificada = true
navegador = true

[[fuente]]
nombre = "Steren"
tipo = "auto"
url = "https://www.steren.com.mx/"
categorias = ["computo", "ferreteria"]
certificada = true
verificada = true

# ---------- Generales y marketplaces ----------
[[fuente]]
nombre = "Mercado Libre"
tipo = "web"
url = "https://listado.mercadolibre.com.mx/{q-}"
enlace_contiene = "mercadolibre.com.mx/"
navegador = true
categorias = ["ferreteria", "computo", "oficina", "super", "general"]
certificada = true
verificada = true
nota = "Marketplace: revisa la reputación de cada vendedor."

[[fuente]]
nombre = "Mercado Libre (API oficial)"
tipo = "mercadolibre_api"
url = "https://api.mercadolibre.com/sites/MLM/search?q={q}&limit=40"
categorias = ["ferreteria", "computo", "oficina", "super", "general"]
certificada = true
activa = false
token = ""
nota = "Necesita un token de desarrollador de Mercado Libre. Ponlo en token y cambia activa a true."

[[fuente]]
nombre = "Liverpool"
tipo = "web"
url = "https://www.liverpool.com.mx/tienda?s={q}"
inicio = "https://www.liverpool.com.mx/"
categorias = ["computo", "general"]
certificada = true

[[fuente]]
nombre = "Walmart México"
tipo = "web"
url = "https://www.walmart.com.mx/search?q={q}"
inicio = "https://www.walmart.com.mx/"
categorias = ["super", "general", "computo"]
certificada = true
navegador = true

[[fuente]]
nombre = "Coppel"
tipo = "auto"
url = "https://www.coppel.com/"
categorias = ["general", "computo"]
certificada = true
navegador = true

# ---------- Cómputo y electrónica ----------
[[fuente]]
nombre = "Cyberpuerta"
tipo = "auto"
url = "https://www.cyberpuerta.mx/"
categorias = ["computo"]
certificada = true
verificada = true

[[fuente]]
nombre = "DDTech"
tipo = "auto"
url = "https://ddtech.mx/"
categorias = ["computo"]
certificada = true
navegador = true

[[fuente]]
nombre = "PCEL"
tipo = "auto"
url = "https://pcel.com/"
categorias = ["computo"]
certificada = true
navegador = true

[[fuente]]
nombre = "Intercompras"
tipo = "auto"
url = "https://intercompras.com/"
categorias = ["computo", "oficina"]
certificada = true
navegador = true

[[fuente]]
nombre = "Digitalife"
tipo = "auto"
url = "https://www.digitalife.com.mx/"
categorias = ["computo"]
certificada = true
navegador = true

# ---------- Oficina ----------
[[fuente]]
nombre = "Office Depot México"
tipo = "auto"
url = "https://www.officedepot.com.mx/"
categorias = ["oficina", "computo"]
certificada = true
verificada = true

[[fuente]]
nombre = "OfficeMax"
tipo = "vtex"
url = "https://www.officemax.com.mx"
inicio = "https://www.officemax.com.mx/"
categorias = ["oficina"]
certificada = true

[[fuente]]
nombre = "Lumen"
tipo = "auto"
url = "https://lumen.com.mx/"
categorias = ["oficina"]
certificada = true
verificada = true

# ---------- Súper y mayoreo ----------
[[fuente]]
nombre = "Chedraui"
tipo = "vtex"
url = "https://www.chedraui.com.mx"
categorias = ["super"]
certificada = true
verificada = true

[[fuente]]
nombre = "Soriana"
tipo = "auto"
url = "https://www.soriana.com/"
categorias = ["super"]
certificada = true
verificada = true

[[fuente]]
nombre = "La Comer"
tipo = "auto"
url = "https://www.lacomer.com.mx/"
categorias = ["super"]
certificada = true
navegador = true

[[fuente]]
nombre = "Costco México"
tipo = "auto"
url = "https://www.costco.com.mx/"
categorias = ["super", "general", "computo"]
certificada = true
verificada = true

[[fuente]]
nombre = "Sam's Club México"
tipo = "auto"
url = "https://www.sams.com.mx/"
categorias = ["super", "general"]
certificada = true
navegador = true
)toml";

}  // namespace quilora
