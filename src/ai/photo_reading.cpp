/*
 * Turns a photo of a price list into lines of text, one for each product. The photo is shrunk and
 * encoded again as JPEG, sent to the chosen AI with a request for JSON, and each product in the
 * answer becomes a line through price_list_line. What the AI returns is checked product by
 * product, so a bad entry is dropped without losing the others.
 */
#include "ai/photo_reading.h"

#include "ai/chat.h"
#include "base/base64.h"
#include "base/image.h"
#include "base/numbers.h"
#include "base/text.h"

namespace quilora {
namespace {

// The keys named here are the ones that run_photo_reading_job and price_list_line read; a change
// to one needs the same change there.
constexpr std::string_view SYSTEM_TEXT =
    "Lees fotos de listas de precios y tickets de negocios mexicanos. Respondes SOLO un JSON "
    "{\"productos\": [{\"nombre\": texto, \"precio\": número, \"piezas\": número}]} copiando "
    "exactamente lo que se ve. Si un precio no se lee claro, omite ese producto. No inventes nada.";
constexpr std::string_view USER_TEXT = "Extrae todos los productos con su precio de esta imagen.";
constexpr std::uint32_t TIMEOUT_SECS = 240;

// Keep the request small, whatever the camera.
constexpr int MAX_SIDE = 1600;
constexpr int JPEG_QUALITY = 75;

// The output is JPEG whatever the format of the file, which is why the MIME type is fixed.
Result<ChatImage> prepare_photo(std::string_view file_bytes) {
    Result<Image> photo = decode_image(file_bytes);
    if (!photo) return fail("no pude abrir la imagen: {}", photo.error().text);
    const Result<std::string> jpeg = encode_jpeg(
        shrink_to_fit(*std::move(photo), MAX_SIDE, ShrinkFilter::Triangle), JPEG_QUALITY);
    if (!jpeg) return jpeg.error();
    return ChatImage{.data_base64 = encode_base64(*jpeg), .mime = "image/jpeg"};
}

// Nothing for what the price list would not read back as an amount either.
std::optional<double> read_price(const Json& price) {
    // A model may give the price as a number or as text. "$1,250.50" loses its sign and comma and
    // is read as 1250.5.
    const std::optional<std::string_view> text = price.string();
    const std::optional<double> read =
        text ? parse_real(trim(remove_chars(*text, "$,"))) : price.number();
    return read ? to_amount(*read) : std::nullopt;
}

// Empty without a name or a price.
std::string price_list_line(const Json& product) {
    // A name on two lines would be read back as two products.
    const std::string name = join(split_lines(trim(product["nombre"].text())), " ");
    const std::optional<double> price = read_price(product["precio"]);
    if (name.empty() || !price) return "";

    // A missing or unusable count is taken as 1, and a count below 2 is left out of the line.
    // "Tornillo" with 100 pieces at 129.5 gives "Tornillo 100 piezas $129.50".
    const std::uint64_t pieces = product["piezas"].unsigned_integer().value_or(1);
    const std::string pesos = format_decimal(*price, 2);
    if (pieces < 2) return fmt::format("{} ${}\n", name, pesos);
    return fmt::format("{} {} piezas ${}\n", name, pieces, pesos);
}

}  // namespace

Result<std::string> run_photo_reading_job(const IaConfig& config, std::string_view file_bytes,
                                          const Services& services) {
    Result<ChatImage> image = prepare_photo(file_bytes);
    if (!image) return image.error();
    const Result<Json> answer = ask_ai_for_object({.config = config,
                                                   .system_text = std::string(SYSTEM_TEXT),
                                                   .user_text = std::string(USER_TEXT),
                                                   .image = *std::move(image),
                                                   .timeout_secs = TIMEOUT_SECS},
                                                  services);
    if (!answer) return answer.error();

    std::string lines;
    for (const Json& product : (*answer)["productos"].array()) lines += price_list_line(product);
    // Reached both when the AI lists no products and when each one lacks a usable name or price.
    if (lines.empty()) return fail("no encontré productos con precio en la foto");
    return lines;
}

}  // namespace quilora
