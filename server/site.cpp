/*
 * Answers a request path with a file from the site's folder. The path is rebuilt segment by
 * segment, one ending in a slash gets index.html, and a brotli or gzip copy is chosen if the
 * client accepts it and it exists. The body is read whole, then handed to the library through a
 * provider. A refusal sets only the status: 404 for no such file, 500 for one that cannot be read.
 */
#include "site.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <set>

namespace server {

namespace {

// 64 MiB. Files are read whole into memory, so this limits what one answer can hold.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

std::string ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".webmanifest") return "application/manifest+json";
    if (ext == ".png") return "image/png";
    if (ext == ".json") return "application/json";
    if (ext == ".css") return "text/css; charset=utf-8";
    return "application/octet-stream";
}

// The encodings of an Accept-Encoding header with a weight above zero.
std::set<std::string> Accepted(const std::string& header) {
    std::set<std::string> names;
    std::size_t start = 0;
    while (start <= header.size()) {
        const std::size_t comma = std::min(header.find(',', start), header.size());
        std::string part = header.substr(start, comma - start);
        start = comma + 1;
        std::string name = part.substr(0, part.find(';'));
        std::erase_if(name, [](char c) { return c == ' ' || c == '\t'; });
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string params = part.find(';') == std::string::npos ? "" : part.substr(part.find(';'));
        std::erase_if(params, [](char c) { return c == ' ' || c == '\t'; });
        // ";q=0" and ";q=0.000" are refused, ";q=0.5" is not: from index 4 on, its 5 is a digit
        // above zero.
        const bool refused =
            params.starts_with(";q=0") && params.find_first_of("123456789", 4) == std::string::npos;
        if (!name.empty() && !refused) names.insert(name);
    }
    return names;
}

bool RegularFile(const std::filesystem::path& file) {
    // With an error code nothing throws; on an error file_size returns the largest value, which
    // fails the test.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) <= kMaxFileBytes;
}

}  // namespace

void ServeSiteFile(const std::filesystem::path& site, const httplib::Request& req, httplib::Response& res) {
    // The path as the library decoded it; a segment that climbs out, or any odd one, is simply not here.
    std::filesystem::path relative;
    for (const auto& part : std::filesystem::path(req.path).relative_path()) {
        const std::string segment = part.string();
        if (segment.empty()) continue;
        if (segment == "." || segment == ".." || segment.find('\0') != std::string::npos) {
            res.status = 404;
            return;
        }
        relative /= part;
    }
    std::filesystem::path file = site / relative;
    // "/play/" gives play/index.html; "/play", if that is a folder, is a 404.
    if (req.path.ends_with('/') || relative.empty()) file /= "index.html";
    if (!RegularFile(file)) {
        res.status = 404;
        return;
    }
    const std::set<std::string> encodings = Accepted(req.get_header_value("Accept-Encoding"));
    std::filesystem::path chosen = file;
    std::string encoding;
    // Brotli is tried first, whatever the weights.
    for (const auto& [name, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        std::filesystem::path copy = file;
        copy += suffix;
        if ((encodings.count(name) || encodings.count("*")) && RegularFile(copy)) {
            chosen = copy;
            encoding = name;
            break;
        }
    }
    std::ifstream in(chosen, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit: a file gone since the check answers 500, not an
    // empty page.
    if (!in.good() && !in.eof()) {
        res.status = 500;
        return;
    }
    res.set_header("Cache-Control", "no-cache");
    // Sent with the plain file too, so that a cache does not hand one client's encoding to another
    // that cannot take it.
    res.set_header("Vary", "Accept-Encoding");
    if (!encoding.empty()) res.set_header("Content-Encoding", encoding);
    // Through a provider of known length: the library would compress a plain body of text itself, by
    // its own reading of Accept-Encoding; the site's files are sent as built.
    const std::size_t length = body.size();
    // The type is that of `file`, so app.js.br goes out as JavaScript. The lambda owns the body
    // because it runs after this function has returned.
    res.set_content_provider(
        length, ContentType(file),
        [body = std::move(body)](std::size_t offset, std::size_t size, httplib::DataSink& sink) {
            return sink.write(body.data() + offset, std::min(size, body.size() - offset));
        });
}

}  // namespace server
