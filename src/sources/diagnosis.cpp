#include "sources/diagnosis.h"

#include "base/dates.h"
#include "base/regex.h"
#include "base/text.h"
#include "net/url.h"

namespace quilora {
namespace {

constexpr int MAX_BUILD_FOLDER_DEPTH = 2;
constexpr std::size_t MAX_NAME_CHARS = 60;

std::optional<Path> find_source_tree(const Path& executable) {
    if (to_ascii_lower(path_text(executable.stem())) != "quilora") return std::nullopt;
    Path folder = executable.parent_path();
    for (int depth = 0; depth <= MAX_BUILD_FOLDER_DEPTH; ++depth, folder = folder.parent_path()) {
        if (contains(read_file(folder / "CMakeLists.txt").value_or(""), "project(Quilora")) {
            return folder;
        }
    }
    return std::nullopt;
}

// Only letters, digits and hyphens, after a prefix that keeps clear of device names such as "con".
Path page_file_name(std::string_view store_name) {
    static const Regex WORD(R"([\p{L}\p{N}]+)");
    const std::string folded = fold_accents_lower(first_chars(store_name, MAX_NAME_CHARS));
    std::string name = "tienda";
    for (const RegexMatch& word : WORD.find_all(folded)) name += fmt::format("-{}", word[0]);
    return to_path(name + ".html");
}

std::string mask_tokens_of_address(std::string text, std::string_view url) {
    static const Regex TOKEN(R"((?i)[?&][\w-]*token=([^&#]+))");
    for (const RegexMatch& token : TOKEN.find_all(url)) {
        text = mask_secret(mask_secret(text, token[1]), percent_decode(token[1]));
    }
    return text;
}

}  // namespace

Path get_diagnostico_dir(const Path& executable) {
    return find_source_tree(executable).value_or(get_data_dir()) / "diagnostico";
}

void save_diagnosis_page(std::string_view store_name, const StorePage& page,
                         std::string_view token) {
    const std::string text = fmt::format("<!-- {} · {} -->\n{}", page.url, now_label(), page.body);
    (void)write_file(get_diagnostico_dir() / page_file_name(store_name),
                     mask_tokens_of_address(mask_secret(text, token), page.url));
}

void save_browser_log(std::string_view url, std::string_view details) {
    const std::string text = fmt::format("{} · {}\n{}\n", now_label(), url, details);
    (void)write_file(get_data_dir() / "navegador.log", mask_tokens_of_address(text, url));
}

}  // namespace quilora
