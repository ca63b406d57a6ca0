#!/bin/sh
# Usage: program.sh <quilora.exe>, under scripts/with-wine and with a display
# The Windows executable draws the example into a picture, and answers an MCP search of a store on
# loopback.
set -eu
program=$1
work=$(mktemp -d)
trap 'kill "$store" 2>/dev/null || true; rm -rf "$work"' EXIT

# The store: one page of results, whatever is asked.
mkdir "$work/store"
cat >"$work/store/buscar.html" <<'PAGE'
<html><head><script type="application/ld+json">
{"@type": "ItemList", "itemListElement": [{"@type": "ListItem", "item": {"@type": "Product",
 "name": "Cemento gris 50 kg", "url": "http://127.0.0.1/p/cemento",
 "offers": {"@type": "Offer", "price": 265.5, "priceCurrency": "MXN"}}}]}
</script></head><body></body></html>
PAGE
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/store" 0 >"$work/store.log" 2>&1 &
store=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/store.log")
    [ -n "$port" ] && break
    sleep 0.1
done

data=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Morvane/Quilora
rm -rf "$data"
mkdir -p "$data"
cat >"$data/fuentes.toml" <<TOML
version = 5
[[fuente]]
nombre = "Bodega Loopback"
tipo = "web"
url = "http://127.0.0.1:$port/buscar.html?q={q}"
TOML

wine "$program" --demo --screenshot 'captura.png' \
    </dev/null >"$work/window.log" 2>&1 || { cat "$work/window.log" >&2; exit 1; }
# A picture of the whole window, and drawn: a blank frame has a handful of colours.
picture=$(identify -format '%w %h %k' captura.png) || { echo "no picture" >&2; exit 1; }
set -- $picture
[ "$1" -eq 1440 ] && [ "$2" -eq 900 ] && [ "$3" -gt 100 ] || { echo "picture: $picture" >&2; exit 1; }
rm -f captura.png

answer=$(printf '%s\n' \
    '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}' \
    '{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"buscar_producto","arguments":{"consulta":"cemento gris"}}}' |
    wine "$program" --mcp)
echo "$answer" | grep -q '"id":2' && echo "$answer" | grep -q 'Cemento gris 50 kg' &&
    echo "$answer" | grep -q 'Bodega Loopback' || { echo "$answer" >&2; exit 1; }
rm -rf "$data"
