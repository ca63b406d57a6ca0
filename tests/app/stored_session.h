#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "mcp/budget_tools.h"
#include "model/session.h"

// sesion.json, as the other processes see and change it.
namespace quilora::test {

inline BudgetLine line_of(std::string item, double price = 10) {
    return {.item = std::move(item), .store = "Sur", .pack = 1, .packs = 1, .price_pack = price};
}

inline Pedido cement_order(std::string name) {
    return {.nombre = std::move(name), .articulos = {{"cemento gris", 2}}};
}

inline void store_session(const Guardado& session) {
    ASSERT_TRUE(update_session(session_path(), [&](std::optional<Guardado>) { return session; }));
}

inline Guardado stored_session() {
    return read_session(session_path()).value_or(Guardado());
}

inline void add_line_by_mcp(const std::string& project, const std::string& item) {
    ASSERT_TRUE(add_to_budget_tool(Json::Object{
        {"proyecto", project}, {"producto", item}, {"tienda", "Sur"}, {"precio_paquete", 10}}));
}

// "Baño: Pala, Cal | Patio: "
inline std::string outline(const std::vector<Proyecto>& projects) {
    std::vector<std::string> parts;
    for (const Proyecto& project : projects) {
        std::vector<std::string> items;
        for (const BudgetLine& line : project.lineas) items.push_back(line.item);
        parts.push_back(project.nombre + ": " + join(items, ", "));
    }
    return join(parts, " | ");
}

// Keeps a file from being written until the end of the scope, even by root: a folder stands in
// its place.
class BlockedFile {
public:
    explicit BlockedFile(Path path) : path_(std::move(path)), bytes_(read_file(path_)) {
        std::filesystem::remove(path_);
        std::filesystem::create_directories(path_);
    }

    ~BlockedFile() {
        std::filesystem::remove(path_);
        if (bytes_) {
            EXPECT_TRUE(write_file(path_, *bytes_));
        }
    }

private:
    Path path_;
    Result<std::string> bytes_;
};

}  // namespace quilora::test
