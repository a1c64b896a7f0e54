// Per-user protection of secrets, salted password hashes, and passwords held in memory.
// Protect/Unprotect use a per-user key kept in the configuration folder (AES-256-GCM); user
// passwords are stored as PBKDF2-HMAC-SHA256 hashes of the upper-cased text and only verified.
// A password in use lives in a SecretBuffer (locked, left out of core dumps, wiped when freed);
// one kept for later is a Credential, masked, never in clear.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>

namespace secrets {

// Bytes kept off swap and out of core dumps, wiped when released; always followed by a NUL.
class SecretBuffer {
public:
    SecretBuffer() = default;
    explicit SecretBuffer(size_t size);   // zero-filled
    SecretBuffer(SecretBuffer&& other) noexcept;
    SecretBuffer& operator=(SecretBuffer&& other) noexcept;
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
    ~SecretBuffer();

    // The text's UTF-8, encoded straight into the buffer.
    static SecretBuffer Utf8(QStringView text);

    char* data() { return bytes_; }
    const char* c_str() const { return bytes_ ? bytes_ : ""; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Shortens the content (the bytes after it are wiped).
    void Truncate(size_t size);
    // The content as a QString, for a widget or an API that takes no other form; the caller
    // wipes it (Wipe) when done.
    QString ToQString() const;

private:
    void Release();
    char* bytes_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;
};

// Overwrites the text's characters where they are stored (every copy sharing them) and empties
// it. A text in read-only storage (a literal) is only emptied.
void Wipe(QString& text);
void Wipe(QByteArray& bytes);

// A password kept for later connects: only its UTF-8 XOR a random pad of the same length, both
// in SecretBuffers, so the clear text is nowhere until Lend builds it for the time of a use.
class Credential {
public:
    Credential() = default;
    Credential(Credential&&) noexcept = default;
    Credential& operator=(Credential&&) noexcept = default;
    Credential(const Credential&) = delete;
    Credential& operator=(const Credential&) = delete;

    // Takes the text and wipes it, with every copy sharing its characters.
    void Set(QString& clear);
    // A temporary is wiped unless other texts share its characters (they keep them).
    void Set(QString&& clear);
    void Set(const SecretBuffer& utf8);
    void CopyFrom(const Credential& other);
    void Clear();
    bool IsEmpty() const { return masked_.empty(); }
    // The clear UTF-8, wiped when the buffer goes.
    SecretBuffer Lend() const;

private:
    SecretBuffer pad_;
    SecretBuffer masked_;
};

// Asks the kernel not to dump this process's memory and to refuse other processes reading it
// (prctl PR_SET_DUMPABLE 0). KR_TEST_DUMPABLE=1 leaves the process dumpable, for the test that
// looks into a core of the program. False when the kernel refused.
bool ForbidMemoryDumps();

// Folder of the station's configuration: $XDG_CONFIG_HOME/kr-ventas, else ~/.config/kr-ventas.
QString ConfigFolder();

// Authenticated encryption with the per-user key (created on first use, mode 0600).
QByteArray Protect(const QByteArray& plain);
// Empty optional when the blob is malformed, tampered with or made with another key.
std::optional<QByteArray> Unprotect(const QByteArray& blob);
QString ProtectToBase64(const QString& plain);
QString ProtectToBase64(const Credential& plain);
// Accepts base64 with or without its trailing padding.
std::optional<QString> UnprotectFromBase64(const QString& base64);

// "pbkdf2$<iterations>$<salt base64>$<hash base64>" of the upper-cased password.
QString HashPassword(const QString& plain);
// Compares in constant time; false for any stored text that is not a well-formed hash.
bool VerifyPassword(const QString& stored, const QString& plain);
bool VerifyPassword(const QString& stored, const Credential& plain);
// True when the text has the stored form HashPassword gives.
bool IsPasswordHash(const QString& stored);
// The hash of `plain` with the iterations and salt of `sal`, a stored hash's text up to its last
// "$" ("pbkdf2$N$salt$"): what VerifyPassword compares, for a check made where the stored hash is
// not read. nullopt when `sal` is not such a text.
std::optional<QString> HashPasswordWith(const QString& sal, const QString& plain);

// Installation secrets (statistics password, central-server passwords…), kept protected in the
// configuration folder.
void SetSecret(const QString& name, const QString& value);
std::optional<QString> Secret(const QString& name);

}  // namespace secrets
