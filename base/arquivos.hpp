#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Paths given to these interfaces are relative, with "/" between parts. A path
// that is absolute, holds a ".." or "." part, a backslash or a NUL is refused,
// so a name from outside can never reach a file elsewhere.
bool caminho_seguro(std::string_view path);

// Read-only packaged files (the engine mounts content packs over them).
class Fonte {
public:
    virtual ~Fonte() = default;
    virtual bool existe(std::string_view path) const = 0;
    virtual std::optional<std::string> ler(std::string_view path) const = 0;
    // Names of the files directly inside a folder, sorted, without the folder.
    virtual std::vector<std::string> listar(std::string_view dir) const = 0;
    // Changes whenever the files served change (a content pack mounted over
    // them), so a cache of what was read knows to read again.
    virtual uint64_t geracao() const { return 0; }
};

// The user data folder: small files written atomically.
class Armazem {
public:
    virtual ~Armazem() = default;
    virtual bool existe(std::string_view path) const = 0;
    virtual std::optional<std::string> ler(std::string_view path) const = 0;
    // As ler, but nothing for a file of more than `max` bytes; the folder
    // reads no more of it than that.
    virtual std::optional<std::string> ler_ate(std::string_view path, size_t max) const;
    // Writes a temporary file beside the target, then renames it over the
    // target, creating the folders on the way. `privado` gives mode 0600.
    virtual bool gravar(std::string_view path, std::string_view data, bool privado = false) = 0;
    virtual std::vector<std::string> listar(std::string_view dir) const = 0;
    virtual bool renomear(std::string_view de, std::string_view para) = 0;
    virtual bool remover(std::string_view path) = 0;
};

// Both over a plain folder of the file system.
class PastaFonte final : public Fonte {
public:
    explicit PastaFonte(std::string raiz) : raiz_(std::move(raiz)) {}
    bool existe(std::string_view path) const override;
    std::optional<std::string> ler(std::string_view path) const override;
    std::vector<std::string> listar(std::string_view dir) const override;
    const std::string& raiz() const { return raiz_; }

private:
    std::string raiz_;
};

class PastaArmazem final : public Armazem {
public:
    // The most ler reads: a file past it is damaged, and reads as nothing.
    static constexpr size_t LER_MAX = size_t{64} << 20;
    explicit PastaArmazem(std::string raiz) : raiz_(std::move(raiz)) {}
    bool existe(std::string_view path) const override;
    std::optional<std::string> ler(std::string_view path) const override;
    std::optional<std::string> ler_ate(std::string_view path, size_t max) const override;
    bool gravar(std::string_view path, std::string_view data, bool privado = false) override;
    std::vector<std::string> listar(std::string_view dir) const override;
    bool renomear(std::string_view de, std::string_view para) override;
    bool remover(std::string_view path) override;
    const std::string& raiz() const { return raiz_; }
    std::string caminho(std::string_view path) const;  // the full path on disk

private:
    std::string raiz_;
};

// Whole-file helpers over the real file system. A file of more than `max`
// bytes reads as nothing.
std::optional<std::string> ler_arquivo(const std::string& full_path, size_t max = SIZE_MAX);
bool gravar_atomico(const std::string& full_path, std::string_view data, bool privado = false);

}  // namespace base
