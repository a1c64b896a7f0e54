// Per-user protection (AES-256-GCM with a key file of the user's own), PBKDF2 password hashes,
// the station's installation secrets, all on OpenSSL's libcrypto; and the buffers and holder that
// keep a password in memory without leaving its clear text behind.
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringEncoder>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace secrets {

namespace {

// Encrypts data under a key kept in the configuration folder, and derives and checks password
// hashes. Stored secrets pass through Protect, which takes its key from UserKey, and then through
// base64 into an INI file; reading reverses those steps. Password hashes use no key file: each
// string carries its own count and salt. In memory, Credential holds a password as two
// SecretBuffers, a random pad and the text XORed with it, and rebuilds the clear text only in the
// buffer that Lend returns. Bad stored data gives an empty optional or false, while failures of
// the system or the key file throw.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// First byte of each blob; Unprotect refuses any other value, so a change of layout needs a new
// number here.
constexpr char kBlobVersion = 1;
constexpr int kIterations = 100000;

// New hashes use kIterations; KR_PASSWORD_ITERATIONS lowers it for test runs, which create
// hundreds of users. The count is stored in each hash, so verification never depends on it.
int HashIterations() {
    bool ok = false;
    int fromEnv = qEnvironmentVariableIntValue("KR_PASSWORD_ITERATIONS", &ok);
    return ok && fromEnv >= 1 && fromEnv <= kIterations ? fromEnv : kIterations;
}
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;
// Upper bound on the count read from a stored hash, so a damaged string cannot keep a verification
// running almost without end.
constexpr int kMaxIterations = 10000000;
const char* const kKeyFile = "user.key";
const char* const kSecretsFile = "secrets.ini";

[[noreturn]] void Fail(const QString& what) {
    throw vb::VbError(5, what, "secrets");
}

QByteArray RandomBytes(int count) {
    QByteArray bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        Fail("No se pudieron obtener bytes aleatorios.");
    return bytes;
}

QString EnsureConfigFolder() {
    QString folder = ConfigFolder();
    if (!QDir().mkpath(folder))
        Fail(QString("No se pudo crear la carpeta de configuración %1.").arg(folder));
    return folder;
}

// Appends until end of file. A read interrupted by a signal is retried, and a short read is simply
// followed by another one.
bool ReadAll(int fd, QByteArray& out) {
    char buffer[256];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<int>(n));
    }
}

// The per-user key: read it, or create it exclusively (so two processes starting together
// end up with the same key).
QByteArray UserKey() {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    static QByteArray cached;
    static QString cachedPath;
    QString path = EnsureConfigFolder() + "/" + kKeyFile;
    // The path is compared too, because ConfigFolder follows the environment: if the folder
    // changes, the key is read again from the new place.
    if (!cached.isEmpty() && cachedPath == path) return cached;
    QByteArray local = QFile::encodeName(path);

    // The second pass serves the process that lost the race to create the file: its link failed
    // with EEXIST, so it goes back and reads the winner's key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            QByteArray key;
            bool ok = ReadAll(fd, key);
            ::close(fd);
            // A key of the wrong length is reported and never replaced, since a new key would make
            // everything already protected with the old one unreadable.
            if (!ok || key.size() != kKeySize)
                Fail(QString("La clave de protección %1 está dañada.").arg(path));
            cached = key;
            cachedPath = path;
            return key;
        }
        // Only a missing file leads to creating a key. Any other error, such as denied permission,
        // may hide an existing key and stops here.
        if (errno != ENOENT) Fail(QString("No se pudo leer la clave de protección %1.").arg(path));

        // Written to a private temporary file first, then linked in place: link fails if another
        // process created the key meanwhile, and we then read theirs.
        QByteArray key = RandomBytes(kKeySize);
        // The process id keeps two processes from writing the same temporary file; threads of one
        // process are already kept apart by the mutex.
        QByteArray temp = local + ".tmp" + QByteArray::number(static_cast<qlonglong>(::getpid()));
        int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) Fail(QString("No se pudo crear la clave de protección %1.").arg(path));
        ::fchmod(out, 0600);
        // The bytes are flushed to disk before the final name exists, so a crash should not leave
        // user.key pointing at a partial key.
        bool written = ::write(out, key.constData(), kKeySize) == kKeySize && ::fsync(out) == 0;
        ::close(out);
        if (!written) {
            ::unlink(temp.constData());
            Fail(QString("No se pudo crear la clave de protección %1.").arg(path));
        }
        int linked = ::link(temp.constData(), local.constData());
        // Saved at once, because the unlink that follows may overwrite errno.
        int linkErrno = errno;
        ::unlink(temp.constData());
        if (linked == 0) {
            cached = key;
            cachedPath = path;
            return key;
        }
        if (linkErrno != EEXIST) Fail(QString("No se pudo crear la clave de protección %1.").arg(path));
    }
    Fail(QString("No se pudo obtener la clave de protección %1.").arg(path));
}

QByteArray Pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray out(kHashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), password.size(),
                          reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(), iterations,
                          EVP_sha256(), kHashSize, reinterpret_cast<unsigned char*>(out.data())) != 1)
        Fail("No se pudo calcular la clave derivada.");
    return out;
}

// Strict base64 (standard alphabet), padding optional.
std::optional<QByteArray> DecodeBase64(const QByteArray& text) {
    // Missing padding is restored to a multiple of four: 22 characters, which is 16 bytes without
    // padding, become 24.
    QByteArray padded = text.trimmed();
    while (padded.size() % 4 != 0) padded.append('=');
    auto result = QByteArray::fromBase64Encoding(padded, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) return std::nullopt;
    return *result;
}

// Frees the OpenSSL context on every way out, including when Fail throws. A failed allocation
// leaves ctx null, which the users test before their first call.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

QString ConfigFolder() {
    QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    QString base = xdg.isEmpty() ? QDir::homePath() + "/.config" : QString::fromLocal8Bit(xdg);
    return base + "/kr-ventas";
}

// Returns version, nonce, ciphertext and tag joined together, 29 bytes more than the input: 10
// bytes give 1 + 12 + 10 + 16 = 39. The nonce is new on each call, so equal inputs give different
// blobs, and GCM must not see a nonce twice under one key.
QByteArray Protect(const QByteArray& plain) {
    QByteArray key = UserKey();
    QByteArray nonce = RandomBytes(kNonceSize);
    QByteArray cipher(plain.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherContext c;
    int len = 0;
    int total = 0;
    auto* ukey = reinterpret_cast<const unsigned char*>(key.constData());
    auto* unonce = reinterpret_cast<const unsigned char*>(nonce.constData());
    // The cipher is chosen first, then the nonce length, and only then are key and nonce loaded,
    // because the length has to be settled before the nonce is read.
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, ukey, unonce) == 1;
    // Empty input skips the update but still gets a tag, so it makes a valid blob of 29 bytes.
    if (ok && !plain.isEmpty()) {
        ok = EVP_EncryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                               reinterpret_cast<const unsigned char*>(plain.constData()), plain.size()) == 1;
        total = len;
    }
    // GCM does not pad, so the final step must add no bytes; it completes the tag, which can be
    // fetched only afterwards.
    unsigned char last[16];
    ok = ok && EVP_EncryptFinal_ex(c.ctx, last, &len) == 1 && len == 0 &&
         EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    if (!ok || total != plain.size()) Fail("No se pudo proteger el dato.");
    QByteArray blob;
    blob.reserve(1 + kNonceSize + cipher.size() + kTagSize);
    blob.append(kBlobVersion).append(nonce).append(cipher).append(tag);
    return blob;
}

std::optional<QByteArray> Unprotect(const QByteArray& blob) {
    // 29 bytes is the blob of an empty text. The check also ensures that the slices below cannot
    // overlap or have a negative length.
    if (blob.size() < 1 + kNonceSize + kTagSize || blob.at(0) != kBlobVersion) return std::nullopt;
    QByteArray key = UserKey();
    QByteArray nonce = blob.mid(1, kNonceSize);
    QByteArray cipher = blob.mid(1 + kNonceSize, blob.size() - 1 - kNonceSize - kTagSize);
    QByteArray tag = blob.right(kTagSize);
    QByteArray plain(cipher.size(), '\0');
    CipherContext c;
    int len = 0;
    auto* ukey = reinterpret_cast<const unsigned char*>(key.constData());
    auto* unonce = reinterpret_cast<const unsigned char*>(nonce.constData());
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, ukey, unonce) == 1;
    if (ok && !cipher.isEmpty())
        ok = EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                               reinterpret_cast<const unsigned char*>(cipher.constData()), cipher.size()) == 1 &&
             len == cipher.size();
    unsigned char last[16];
    // The expected tag must be set before the final step, which is where it is compared. Until
    // then the decrypted bytes are unverified, so on failure they are wiped and not returned.
    ok = ok && EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(c.ctx, last, &len) == 1;
    if (!ok) {
        Wipe(plain);
        return std::nullopt;
    }
    return plain;
}

QString ProtectToBase64(const QString& plain) {
    QByteArray utf8 = plain.toUtf8();
    const QString text = QString::fromLatin1(Protect(utf8).toBase64());
    Wipe(utf8);
    return text;
}

// The clear text stays inside the lent buffer, whose destructor erases it even if Protect throws.
QString ProtectToBase64(const Credential& plain) {
    const SecretBuffer clear = plain.Lend();
    // A view on the buffer: Protect reads it and copies nothing of it.
    const QByteArray view = QByteArray::fromRawData(clear.c_str(), static_cast<qsizetype>(clear.size()));
    return QString::fromLatin1(Protect(view).toBase64());
}

// Empty when the text is not base64 or the blob does not authenticate under this user's key; an
// unreadable key file throws instead.
std::optional<QString> UnprotectFromBase64(const QString& base64) {
    auto blob = DecodeBase64(base64.toLatin1());
    if (!blob) return std::nullopt;
    auto plain = Unprotect(*blob);
    if (!plain) return std::nullopt;
    QString text = QString::fromUtf8(*plain);
    Wipe(*plain);
    return text;
}

namespace {
// PBKDF2 of the upper-cased text, its temporary forms wiped.
QByteArray Pbkdf2Upper(const QString& plain, const QByteArray& salt, int iterations) {
    QString upper = plain.toUpper();
    QByteArray utf8 = upper.toUtf8();
    // Text already in upper case may come back sharing its storage with the caller's string;
    // wiping it then would erase the caller's password.
    if (!upper.isSharedWith(plain)) Wipe(upper);
    try {
        QByteArray hash = Pbkdf2(utf8, salt, iterations);
        Wipe(utf8);
        return hash;
    } catch (...) {
        Wipe(utf8);
        throw;
    }
}
}  // namespace

// Gives "pbkdf2$count$salt$hash", for example a count of 100000, 24 base64 characters for the
// 16-byte salt and 44 for the 32-byte hash. The salt is random, so one password hashes differently
// each time.
QString HashPassword(const QString& plain) {
    QByteArray salt = RandomBytes(kSaltSize);
    const int iterations = HashIterations();
    QByteArray hash = Pbkdf2Upper(plain, salt, iterations);
    return QString("pbkdf2$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

namespace {
struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Accepts exactly four parts, a count from 1 to kMaxIterations, a salt that is not empty and a
// hash of 32 bytes. Callers rely on that length when they compare.
std::optional<ParsedHash> ParseHash(const QString& stored) {
    QStringList parts = stored.trimmed().split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2") return std::nullopt;
    bool ok = false;
    int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    auto salt = DecodeBase64(parts[2].toLatin1());
    auto hash = DecodeBase64(parts[3].toLatin1());
    if (!salt || !hash || salt->isEmpty() || hash->size() != kHashSize) return std::nullopt;
    return ParsedHash{iterations, *salt, *hash};
}
}  // namespace

// Hashes with the count and salt of a given prefix, "pbkdf2$count$salt$", so that the result can
// be compared as text with a stored hash.
std::optional<QString> HashPasswordWith(const QString& sal, const QString& plain) {
    // A filler of the right length completes the prefix so that ParseHash can check it; its
    // content is not used.
    auto parsed = ParseHash(sal + QString::fromLatin1(QByteArray(kHashSize, '\0').toBase64()));
    if (!parsed || !sal.endsWith('$')) return std::nullopt;
    return sal + QString::fromLatin1(Pbkdf2Upper(plain, parsed->salt, parsed->iterations).toBase64());
}

bool IsPasswordHash(const QString& stored) {
    return ParseHash(stored).has_value();
}

bool VerifyPassword(const QString& stored, const QString& plain) {
    auto parsed = ParseHash(stored);
    if (!parsed) return false;
    QByteArray computed = Pbkdf2Upper(plain, parsed->salt, parsed->iterations);
    // Compares in constant time, so the duration does not tell how many leading bytes matched.
    // ParseHash and Pbkdf2 both guarantee kHashSize bytes.
    return CRYPTO_memcmp(computed.constData(), parsed->hash.constData(), kHashSize) == 0;
}

bool VerifyPassword(const QString& stored, const Credential& plain) {
    QString text = plain.Lend().ToQString();
    const bool ok = VerifyPassword(stored, text);
    Wipe(text);
    return ok;
}

void SetSecret(const QString& name, const QString& value) {
    QString folder = EnsureConfigFolder();
    QSettings store(folder + "/" + kSecretsFile, QSettings::IniFormat);
    store.setValue("secrets/" + name, ProtectToBase64(value));
    // Writes the file now, so that status() reports the result of the write and the file exists
    // when its permissions are set.
    store.sync();
    if (store.status() != QSettings::NoError)
        Fail(QString("No se pudo guardar el secreto %1.").arg(name));
    QFile::setPermissions(folder + "/" + kSecretsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<QString> Secret(const QString& name) {
    // Uses ConfigFolder without creating it, so asking for a secret that was never stored leaves
    // the disk untouched.
    QString path = ConfigFolder() + "/" + kSecretsFile;
    if (!QFile::exists(path)) return std::nullopt;
    QSettings store(path, QSettings::IniFormat);
    QVariant value = store.value("secrets/" + name);
    if (!value.isValid()) return std::nullopt;
    return UnprotectFromBase64(value.toString());
}

// ---- passwords in memory ----

SecretBuffer::SecretBuffer(size_t size) : size_(size) {
    if (size == 0) return;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages with at least one spare byte, which keeps a zero after the text for
    // c_str(). With 4096-byte pages, 4095 bytes take one page and 4096 take two. Whole pages also
    // matter because munlock works by page and must not unlock another buffer's memory.
    mapped_ = (size + 1 + page - 1) / page * page;
    void* p = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        mapped_ = size_ = 0;
        throw std::bad_alloc();
    }
    // Both are best effort: a locked-memory limit or an old kernel only lose the extra guard.
    ::mlock(p, mapped_);
    ::madvise(p, mapped_, MADV_DONTDUMP);
    bytes_ = static_cast<char*>(p);   // fresh anonymous pages are zero
}

SecretBuffer::SecretBuffer(SecretBuffer&& other) noexcept
    : bytes_(other.bytes_), size_(other.size_), mapped_(other.mapped_) {
    // The emptied source has nothing to release, so the mapping keeps a single owner and is
    // unmapped once.
    other.bytes_ = nullptr;
    other.size_ = other.mapped_ = 0;
}

SecretBuffer& SecretBuffer::operator=(SecretBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        bytes_ = other.bytes_;
        size_ = other.size_;
        mapped_ = other.mapped_;
        other.bytes_ = nullptr;
        other.size_ = other.mapped_ = 0;
    }
    return *this;
}

SecretBuffer::~SecretBuffer() { Release(); }

// Erases the whole mapping, not just size_ bytes, and does so before unmapping. A null pointer
// means nothing is held, so repeated calls are harmless.
void SecretBuffer::Release() {
    if (!bytes_) return;
    ::explicit_bzero(bytes_, mapped_);
    ::munlock(bytes_, mapped_);
    ::munmap(bytes_, mapped_);
    bytes_ = nullptr;
    size_ = mapped_ = 0;
}

SecretBuffer SecretBuffer::Utf8(QStringView text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    if (text.isEmpty()) return SecretBuffer();
    // Allocates for the longest possible encoding, then cuts to the length written.
    SecretBuffer out(static_cast<size_t>(encoder.requiredSpace(text.size())));
    char* end = encoder.appendToBuffer(out.data(), text);
    out.Truncate(static_cast<size_t>(end - out.data()));
    return out;
}

// Only shrinks. The dropped tail is zeroed, which also puts the terminating zero right after the
// new end.
void SecretBuffer::Truncate(size_t size) {
    if (size >= size_) return;
    ::explicit_bzero(bytes_ + size, size_ - size);
    size_ = size;
}

QString SecretBuffer::ToQString() const {
    return QString::fromUtf8(c_str(), static_cast<qsizetype>(size_));
}

void Wipe(QString& text) {
    // Writes through constData because data() would detach a shared string and erase only the new
    // copy. Every string sharing the storage is therefore erased too, so callers must own it
    // alone. Strings without an owned block, such as literals, are not written to.
    if (!text.isEmpty() && text.data_ptr().isMutable())
        ::explicit_bzero(const_cast<QChar*>(text.constData()), static_cast<size_t>(text.size()) * sizeof(QChar));
    text = QString();
}

void Wipe(QByteArray& bytes) {
    if (!bytes.isEmpty() && bytes.data_ptr().isMutable())
        ::explicit_bzero(const_cast<char*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    bytes = QByteArray();
}

// Takes the password and leaves the caller's string wiped and empty.
void Credential::Set(QString& clear) {
    const SecretBuffer utf8 = SecretBuffer::Utf8(clear);
    Wipe(clear);
    Set(utf8);
}

void Credential::Set(QString&& clear) {
    if (clear.isDetached()) {
        // A named parameter is an lvalue, so this picks the overload that wipes. Storage shared
        // with another string skips it, because wiping would erase that string as well.
        Set(clear);
        return;
    }
    Set(SecretBuffer::Utf8(clear));
}

void Credential::Set(const SecretBuffer& utf8) {
    // Clearing first means that empty input, or a failure further on, leaves no password held
    // rather than the previous one.
    Clear();
    if (utf8.empty()) return;
    SecretBuffer pad(utf8.size());
    if (RAND_bytes(reinterpret_cast<unsigned char*>(pad.data()), static_cast<int>(pad.size())) != 1)
        Fail("No se pudieron obtener bytes aleatorios.");
    SecretBuffer masked(utf8.size());
    // XOR with the pad masks each byte and Lend applies it again to undo it: 0x41 with pad 0x5A is
    // stored as 0x1B, and 0x1B with 0x5A gives 0x41.
    for (size_t i = 0; i < utf8.size(); ++i) masked.data()[i] = static_cast<char>(utf8.c_str()[i] ^ pad.data()[i]);
    pad_ = std::move(pad);
    masked_ = std::move(masked);
}

void Credential::CopyFrom(const Credential& other) {
    if (this == &other) return;
    // Going through Set gives the copy a pad of its own, so the two objects hold different masked
    // bytes for the same password.
    Set(other.Lend());
}

void Credential::Clear() {
    pad_ = SecretBuffer();
    masked_ = SecretBuffer();
}

// The caller owns the clear copy, which is erased when it is destroyed, so keep it in the
// narrowest scope. With no password set it is an empty buffer.
SecretBuffer Credential::Lend() const {
    SecretBuffer clear(masked_.size());
    for (size_t i = 0; i < masked_.size(); ++i) clear.data()[i] = static_cast<char>(masked_.c_str()[i] ^ pad_.c_str()[i]);
    return clear;
}

bool ForbidMemoryDumps() {
    // With this test setting the process stays dumpable and the call still reports success.
    if (qEnvironmentVariable("KR_TEST_DUMPABLE") == QLatin1String("1")) return true;
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

}  // namespace secrets
