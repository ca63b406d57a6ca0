#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "model/session.h"
#include "support/fake_store.h"
#include "support/sandbox.h"
#include "support/saved_config.h"

namespace quilora::test {

// A data folder whose settings name one store, which sells cement at 245 and lime at 90.
class ScheduledRun : public testing::Test {
protected:
    ScheduledRun() { save_config(config); }

    static Pedido order_of(std::string name, std::string article) {
        return {.nombre = std::move(name), .articulos = {{std::move(article), 2}}};
    }

    void save(const Guardado& session) {
        sandbox.write(session_path(), *serialize_session(session));
    }

    Sandbox sandbox;
    FakeStore store{"Tienda", {{"Cemento gris", 245}, {"Cal hidratada", 90}}};
    Config config{.fuente = {store.fuente()}};
};

}  // namespace quilora::test
