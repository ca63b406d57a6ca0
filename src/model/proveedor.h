#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/files.h"

namespace quilora {

// One line of a price list.
struct Producto {
    std::string nombre;
    double precio = 0;
    std::uint32_t piezas = 1;
    std::string actualizado;

    bool operator==(const Producto&) const = default;
};

// A supplier of the user, or a shop of the local-shop catalogue.
struct Proveedor {
    std::string nombre;
    // The only sale mode while `formas` is empty.
    std::string tipo = "tienda";
    std::string telefono;
    std::string direccion;
    std::string web;
    std::vector<std::string> categorias;
    std::string notas;
    std::vector<Producto> productos;
    std::vector<std::string> formas;
    // From the catalogue.
    bool externo = false;
    std::string maps;
    std::optional<float> estrellas;
    std::optional<std::uint32_t> resenas;
    bool verificado = false;
    std::string actualizado;

    // Made up by the example; never stored, so in no field table.
    bool example = false;

    bool operator==(const Proveedor&) const = default;
};

Result<std::vector<Proveedor>> parse_proveedores(std::string_view text);
Result<std::string> serialize_proveedores(const std::vector<Proveedor>& proveedores);

Path proveedores_path();
Path locales_path();
// Empty when the file is missing or does not read.
std::vector<Proveedor> read_proveedores_file(const Path& path);
Result<void> save_proveedores(const std::vector<Proveedor>& proveedores);
Result<void> save_locales(const std::vector<Proveedor>& locales);

}  // namespace quilora
