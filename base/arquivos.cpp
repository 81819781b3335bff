/*
 * Reads, writes and lists files below a root folder, and refuses paths that could lead out of it.
 * PastaFonte and PastaArmazem check each path with caminho_seguro before joining it to raiz_;
 * after that, shared helpers do the disk work. Failures come back as false, an empty optional or
 * an empty or shortened list. Writes go to a temporary file that is renamed over the target, so a
 * reader sees the old content or the new, not a mix.
 */
#include "base/arquivos.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>

namespace base {

namespace fs = std::filesystem;

bool caminho_seguro(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // A NUL would end the string early at c_str(), so the file opened would not be the path that
    // was checked.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash one more turn: for "a/" start becomes 2, equal to the size,
    // and the empty last part is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return false;  // "a//b" or "a/"
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// An empty folder name means the root itself, which caminho_seguro alone would refuse.
bool pasta_segura(std::string_view dir) { return dir.empty() || caminho_seguro(dir); }

std::string juntar(const std::string& raiz, std::string_view path) {
    std::string full = raiz;
    if (!full.empty() && full.back() != '/') full += '/';
    full += path;
    return full;
}

std::vector<std::string> listar_pasta(const std::string& full) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error midway ends the list with
    // the names found so far.
    for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Folders do not count as existing; stat follows links, so a link to a regular file does.
bool arquivo_existe(const std::string& full) {
    struct stat st {};
    return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<std::string> ler_arquivo(const std::string& full_path, size_t max) {
    std::ifstream in(full_path, std::ios::binary);
    if (!in) return std::nullopt;
    // In blocks, so that a file past `max` is given up at the first block
    // beyond it, and one too large to hold fails instead of coming back cut.
    std::string out;
    std::array<char, 64 * 1024> bloco;
    try {
        // The last block is usually short and makes read fail, so gcount decides too: 100,000
        // bytes arrive as 65,536 and then 34,464.
        while (in.read(bloco.data(), bloco.size()) || in.gcount() > 0) {
            const auto n = static_cast<size_t>(in.gcount());
            // out never grows past max, so the subtraction cannot wrap; a file of exactly max
            // bytes is accepted.
            if (n > max - out.size()) return std::nullopt;
            out.append(bloco.data(), n);
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

bool gravar_atomico(const std::string& full_path, std::string_view data, bool privado) {
    static std::atomic<unsigned> contador{0};
    fs::path target(full_path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Process id and counter keep concurrent writers off each other's temporary file. It sits
    // beside the target because rename cannot cross file systems.
    std::string tmp = full_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(contador++);
    // A file kept private stays private, whoever writes it next (the options
    // file holds the session token and is written by many).
    struct stat atual {};
    if (!privado && ::stat(full_path.c_str(), &atual) == 0 && (atual.st_mode & 077) == 0) privado = true;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, privado ? 0600 : 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take only part of the data, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The mode given to open counts only when it creates the file; a leftover of the same name
    // would keep its old mode.
    if (ok && privado) ok = ::fchmod(fd, 0600) == 0;
    // Flushed before the rename, so that the new name does not point at content still missing from
    // the disk after a crash.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(tmp.c_str(), full_path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// Fallback for any store that has ler: the limit applies only once the whole text is in memory,
// which PastaArmazem avoids with its own version.
std::optional<std::string> Armazem::ler_ate(std::string_view path, size_t max) const {
    auto texto = ler(path);
    if (texto && texto->size() > max) return std::nullopt;
    return texto;
}

bool PastaFonte::existe(std::string_view path) const {
    return caminho_seguro(path) && arquivo_existe(juntar(raiz_, path));
}

std::optional<std::string> PastaFonte::ler(std::string_view path) const {
    if (!caminho_seguro(path)) return std::nullopt;
    return ler_arquivo(juntar(raiz_, path));
}

std::vector<std::string> PastaFonte::listar(std::string_view dir) const {
    if (!pasta_segura(dir)) return {};
    return listar_pasta(juntar(raiz_, dir));
}

// Joins without checking, so callers pass the path through caminho_seguro first.
std::string PastaArmazem::caminho(std::string_view path) const { return juntar(raiz_, path); }

bool PastaArmazem::existe(std::string_view path) const {
    return caminho_seguro(path) && arquivo_existe(caminho(path));
}

std::optional<std::string> PastaArmazem::ler(std::string_view path) const {
    if (!caminho_seguro(path)) return std::nullopt;
    return ler_arquivo(caminho(path), LER_MAX);
}

std::optional<std::string> PastaArmazem::ler_ate(std::string_view path, size_t max) const {
    if (!caminho_seguro(path)) return std::nullopt;
    return ler_arquivo(caminho(path), max);
}

bool PastaArmazem::gravar(std::string_view path, std::string_view data, bool privado) {
    if (!caminho_seguro(path)) return false;
    return gravar_atomico(caminho(path), data, privado);
}

std::vector<std::string> PastaArmazem::listar(std::string_view dir) const {
    if (!pasta_segura(dir)) return {};
    return listar_pasta(caminho(dir));
}

// Replaces a file already at `para`. A failure to create the folders is not reported by itself;
// the rename then fails and gives false.
bool PastaArmazem::renomear(std::string_view de, std::string_view para) {
    if (!caminho_seguro(de) || !caminho_seguro(para)) return false;
    std::error_code ec;
    fs::path target(caminho(para));
    fs::create_directories(target.parent_path(), ec);
    return ::rename(caminho(de).c_str(), target.c_str()) == 0;
}

bool PastaArmazem::remover(std::string_view path) {
    if (!caminho_seguro(path)) return false;
    return ::unlink(caminho(path).c_str()) == 0;
}

}  // namespace base
