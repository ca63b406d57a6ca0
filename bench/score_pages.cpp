// Scores the page reader on a folder of saved pages:
//   index.tsv          a file's path and its address
//   listing/ product/  pages, with <page>.truth.tsv: name, price, list_price, url, json_price; a
//                      product page is scored by what its own product's reading gives
//   blocked/           walls
//   titles.tsv         title, pieces, and a note on those that are a matter of judgement
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/regex.h"
#include "base/text.h"
#include "model/packs.h"
#include "net/url.h"
#include "platform/files.h"
#include "sources/page/charset.h"
#include "sources/page/page_kind.h"
#include "sources/page_reader.h"

namespace quilora {
namespace {

// Found is a share of the products in the truth file, right price a share of those found, and
// right title a share of the titles without a note.
constexpr double MIN_FOUND_PERCENT = 95;
constexpr double MIN_RIGHT_PRICE_PERCENT = 98;
constexpr double MIN_RIGHT_TITLE_PERCENT = 97;
// The time allowed is for a page of this size or less, and grows with a larger one.
constexpr double USUAL_PAGE_BYTES = 2e6;
// A page of 4 MB may take 500.
constexpr double MAX_MILLISECONDS = 250;
// The peak has to stay below this; 150 itself fails.
constexpr std::uint32_t MAX_MEGABYTES = 150;

using Row = std::map<std::string, std::string>;

// The first line names the columns and each later line becomes a row keyed by them. A short line
// leaves its last columns out, surplus cells are dropped, and a file that cannot be read gives an
// empty table.
std::vector<Row> read_table(const Path& file) {
    const std::string text = read_file(file).value_or("");
    // The lines and cells are views into `text`; the rows hold copies, so they may outlive it.
    const std::vector<std::string_view> lines = split_lines(text);
    std::vector<Row> rows;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const std::vector<std::string_view> columns = split(lines[0], '\t');
        const std::vector<std::string_view> cells = split(lines[line], '\t');
        Row& row = rows.emplace_back();
        for (std::size_t i = 0; i < std::min(columns.size(), cells.size()); ++i) {
            row.emplace(columns[i], cells[i]);
        }
    }
    return rows;
}

std::vector<Path> pages_in(const Path& folder) {
    std::vector<Path> pages;
    // With an error code a missing folder gives no pages instead of an exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        // The truth tables lie beside the pages.
        if (entry.path().extension() != ".tsv") pages.push_back(entry.path());
    }
    // The directory's own order is unspecified; sorting keeps reports comparable between runs.
    std::ranges::sort(pages);
    return pages;
}

// Nothing out of nothing counts as 100, so an empty set does not fail a threshold by itself.
double percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 100 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// Equal to within half a cent, or absent on both sides: a cell without a number says that there
// should be no amount.
bool states(const std::string& cell, std::optional<double> amount) {
    const std::optional<double> stated = parse_real(cell);
    return stated && amount ? std::abs(*stated - *amount) < 0.005 : !stated && !amount;
}

// Either of the two prices in the truth file will do. The row is not const because looking up a
// column with [] adds it when it is missing.
bool is_right_price(Row& truth, double price) {
    return states(truth["price"], price) || states(truth["json_price"], price);
}

// Takes the offer at the same address out of the list, or else one that differs in its query alone.
std::optional<Offer> take_offer(std::vector<Offer>& offers, std::string_view url) {
    // The second round compares only what precedes a ? or #, so /p/7?color=2 is found for /p/7. An
    // exact match anywhere in the list wins over it.
    for (const std::string_view cut : {"", "?#"}) {
        const auto form = [&](std::string_view text) {
            // Cut first and decoded afterwards, so that an encoded %3F in a path is not taken for
            // the start of a query.
            return percent_decode(text.substr(0, text.find_first_of(cut)));
        };
        const auto found = std::ranges::find(offers, form(url),
                                             [&](const Offer& offer) { return form(offer.url); });
        if (found == offers.end()) continue;
        const Offer offer = *found;
        // An offer answers for one product only, and what is left at the end counts as not being a
        // product.
        offers.erase(found);
        return offer;
    }
    return std::nullopt;
}

bool is_taken_for_a_wall(std::string_view html) {
    // The status is given as 200 for every page, so the verdict rests on the content.
    const PageKind kind = classify_page(200, html);
    return kind == PageKind::Wall || kind == PageKind::Blocked;
}

// Works on its own copies, since matching uses up the offers. Of 40 products 38 must be found
// (95%); with 38 found all must have the right price, as 37 would be 97.4%. A single offer left
// over fails the page.
bool score_offers(std::vector<Offer> offers, std::vector<Row> truths) {
    std::size_t found = 0, right = 0, named = 0, listed = 0, pictured = 0;
    for (Row& truth : truths) {
        const std::optional<Offer> offer = take_offer(offers, truth["url"]);
        if (!offer) {
            fmt::print("    missing: {}\n", truth["url"]);
            continue;
        }
        ++found;
        // Names, list prices and pictures are counted for the report and do not decide the result.
        named += to_lower(offer->name) == to_lower(collapse_whitespace(truth["name"]));
        listed += states(truth["list_price"], offer->list_price);
        pictured += offer->image.has_value();
        if (is_right_price(truth, offer->price)) {
            ++right;
        } else {
            fmt::print("    {:.2f}, not {}: {}\n", offer->price, truth["price"], offer->url);
        }
    }
    for (const Offer& offer : offers) fmt::print("    no product: {} {}\n", offer.name, offer.url);
    fmt::print("    found {:.1f}% of {}, right price {:.1f}%, not products {}\n",
               percent(found, truths.size()), truths.size(), percent(right, found), offers.size());
    fmt::print("    same name {:.0f}%, same list price {:.0f}%, with a picture {:.0f}%\n",
               percent(named, found), percent(listed, found), percent(pictured, found));
    return percent(found, truths.size()) >= MIN_FOUND_PERCENT &&
           percent(right, found) >= MIN_RIGHT_PRICE_PERCENT && offers.empty();
}

// What a page check makes of a product's page: its own product at the page's address, by the name
// that the page's offers give it there.
std::vector<Offer> read_product_page(const std::string& html, const std::string& address) {
    const std::optional<ProductReading> reading = read_meta_price(html, address);
    // With no reading the product is reported as missing.
    if (!reading) return {};
    std::vector<Offer> listed = parse_results_page(html, address, "");
    // The name is left empty when no offer on the page has this address, which only lowers the
    // share of equal names.
    const std::optional<Offer> own = take_offer(listed, address);
    return {{.name = own ? own->name : "",
             .price = reading->price,
             .list_price = reading->list_price,
             .url = address,
             .image = reading->image ? reading->image : read_og_image(html),
             .in_stock = reading->in_stock}};
}

bool score_page(const Path& file, const std::string& address, bool is_product_page) {
    const std::string bytes = read_file(file).value_or("");
    // Processor time, which other work on the machine does not lengthen.
    const std::clock_t start = std::clock();
    // Decoding is part of the measured time; reading the file and comparing with the truth are
    // not.
    const std::string html = decode_page(bytes, "");
    const std::vector<Offer> offers =
        is_product_page ? read_product_page(html, address) : parse_results_page(html, address, "");
    const double taken = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const auto size = static_cast<double>(bytes.size());
    fmt::print("{}: {:.2f} MB in {:.0f} ms\n", path_text(file.filename()), size / 1e6, taken);

    // The suffix follows the whole file name: a.html goes with a.html.truth.tsv.
    std::vector<Row> truths = read_table(to_path(path_text(file) + ".truth.tsv"));
    bool passed = score_offers(offers, truths);
    // Prints every failure instead of stopping at the first, and can only turn `passed` from true
    // to false.
    const auto require = [&](bool met, std::string_view failure) {
        if (!met) fmt::print("    {}\n", failure);
        passed = passed && met;
    };
    // An empty table would score 100% on a page that yields no offers, so it needs a check of its
    // own.
    require(!truths.empty(), "has no truth file");
    require(taken < MAX_MILLISECONDS * std::max(1.0, size / USUAL_PAGE_BYTES), "too slow");
    require(!is_taken_for_a_wall(html), "taken for a wall");
    return passed;
}

bool score_pages(const Path& folder) {
    std::map<std::string, std::string> addresses;
    for (Row& row : read_table(folder / "index.tsv")) addresses[row["file"]] = row["address"];
    bool passed = true;
    for (const std::string kind : {"listing", "product"}) {
        for (const Path& file : pages_in(folder / kind)) {
            // Keys look like listing/a.html, as in the index. A page that the index lacks gets an
            // empty address.
            const std::string& address = addresses[kind + "/" + path_text(file.filename())];
            // The page is scored before `passed` is looked at; the other way round, one failure
            // would skip all later pages.
            passed = score_page(file, address, kind == "product") && passed;
        }
    }
    return passed;
}

bool score_walls(const Path& folder) {
    const std::vector<Path> walls = pages_in(folder / "blocked");
    std::size_t recognised = 0;
    for (const Path& file : walls) {
        if (is_taken_for_a_wall(decode_page(read_file(file).value_or(""), ""))) {
            ++recognised;
        } else {
            fmt::print("    not recognised: {}\n", path_text(file.filename()));
        }
    }
    fmt::print("walls: {} of {} recognised\n", recognised, walls.size());
    // No percentage here: one wall that goes unrecognised fails the run.
    return recognised == walls.size();
}

bool score_titles(const Path& folder) {
    std::size_t total = 0, right = 0;
    for (Row& row : read_table(folder / "titles.tsv")) {
        // Titles with a note are left out of the total as well.
        if (!row["note"].empty()) continue;
        ++total;
        const std::uint32_t pieces = pieces_per_pack(row["title"]);
        // A cell that is no number equals no count, so it is scored as wrong.
        if (parse_u32(row["pieces"]) == pieces) {
            ++right;
        } else {
            fmt::print("    {} pieces, not {}: {}\n", pieces, row["pieces"], row["title"]);
        }
    }
    fmt::print("titles: {:.1f}% of {} right\n", percent(right, total), total);
    return percent(right, total) >= MIN_RIGHT_TITLE_PERCENT;
}

// Only Linux tells it this way; elsewhere it goes unmeasured.
bool score_memory() {
    // The largest resident memory the process has had so far, which Linux keeps in kB.
    static const Regex peak(R"(VmHWM:\s*(\d+) kB)");
    const std::string status = read_file("/proc/self/status").value_or("");
    const auto match = peak.find(status);
    if (!match) return true;
    // Rounded down: 153,599 kB is 149 MB and passes, 153,600 kB is 150 and does not.
    const std::uint32_t megabytes = parse_u32((*match)[1]).value_or(0) / 1024;
    fmt::print("peak memory: {} MB\n", megabytes);
    return megabytes < MAX_MEGABYTES;
}

}  // namespace
}  // namespace quilora

// Exits with 0 when everything passed, 1 when a score fell short and 2 when the folder has no
// index.
int main(int argc, char** argv) {
    using namespace quilora;
    const Path folder = to_path(argc == 2 ? argv[1] : "");
    if (!file_stamp(folder / "index.tsv")) {
        fmt::print(stderr, "usage: score_pages <folder with an index.tsv>\n");
        return 2;
    }
    // The scores in braces are worked out from left to right and none is skipped. Memory comes
    // last so that its peak covers all the pages read before it.
    const bool scores[] = {score_pages(folder), score_walls(folder), score_titles(folder),
                           score_memory()};
    const bool passed = !holds(scores, false);
    fmt::print("{}\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
