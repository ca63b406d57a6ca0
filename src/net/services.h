#pragma once

#include <string>
#include <vector>

namespace quilora {

// Every fixed address the program asks or links to. Work that needs one takes this record, so that
// tests can point it at loopback servers.
struct Services {
    std::string documentation = "https://quilora.example/";

    // Links opened in the user's browser.
    std::string whatsapp = "https://wa.me";
    std::string maps = "https://www.google.com";
    std::string web_search = "https://www.google.com/search";
    std::string mercadolibre_listing = "https://listado.mercadolibre.com.mx";

    // Places and shops.
    std::vector<std::string> overpass = {"https://overpass-api.de/api/interpreter",
                                         "https://overpass.kumi.systems/api/interpreter",
                                         "https://overpass.private.coffee/api/interpreter"};
    std::string nominatim = "https://nominatim.openstreetmap.org";
    std::string denue = "https://www.inegi.org.mx";
    std::string google_places = "https://places.googleapis.com";
    std::string spreadsheets = "https://docs.google.com";
    std::vector<std::string> ip_location = {"https://ipwho.is/?lang=es", "https://ipapi.co/json/"};
    std::string map_tiles = "https://tile.openstreetmap.org";

    // AI.
    std::string anthropic = "https://api.anthropic.com";
    std::string openai = "https://api.openai.com/v1";
    std::string gemini = "https://generativelanguage.googleapis.com/v1beta/openai";
    std::string groq = "https://api.groq.com/openai/v1";
    std::string deepseek = "https://api.deepseek.com/v1";
    std::string lmstudio = "http://localhost:1234/v1";
    std::string ollama = "http://localhost:11434";
    std::string ollama_installer = "https://ollama.com/download/OllamaSetup.exe";
    std::string ollama_registry = "https://registry.ollama.ai";
};

}  // namespace quilora
