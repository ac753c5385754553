#pragma once
// The web build's files, each sent as its brotli or gzip copy (NAME.br, NAME.gz, built beside it) when
// the browser accepts that encoding. Only files inside the site's folder are ever read.

#include <filesystem>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

void ServeSiteFile(const std::filesystem::path& site, const httplib::Request& req, httplib::Response& res);

}  // namespace server
