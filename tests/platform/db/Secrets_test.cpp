// Tests of the per-user protection, the password hashes and the installation secrets.
#include "platform/db/Secrets.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Covers the empty text, a single byte, the separators of a connection string and a text of 1000
// bytes.
TEST(Secrets, ProtectRoundTripAndKeyFile) {
    for (const QByteArray& plain : {QByteArray(), QByteArray("x"), QByteArray("clave; con = signos"),
                                    QByteArray(1000, 'a')}) {
        QByteArray blob = secrets::Protect(plain);
        // Holds for the empty text too: its blob is not empty.
        EXPECT_NE(blob, plain);
        auto back = secrets::Unprotect(blob);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
    // Two protections of the same text differ (fresh nonce).
    EXPECT_NE(secrets::Protect("abc"), secrets::Protect("abc"));
    // Looked at only after Protect has run, since protecting is what needs the key.
    QFileInfo key(secrets::ConfigFolder() + "/user.key");
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    // The mask keeps the read and write bits of group and others, and none may remain: mode 0600
    // passes, while 0640 leaves ReadGroup and fails.
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(Secrets, UnprotectRejectsBadBlobs) {
    QByteArray blob = secrets::Protect("secreto");
    QByteArray flipped = blob;
    // One bit changes in the middle and the length stays the same, so a check of size or of the
    // first byte would not notice it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
    QByteArray wrongVersion = blob;
    wrongVersion[0] = 7;
    for (const QByteArray& bad : {QByteArray(), QByteArray("corto"), flipped, wrongVersion, blob.left(blob.size() - 1)})
        EXPECT_FALSE(secrets::Unprotect(bad).has_value());
    // Text that cannot be decoded and empty text both answer no value instead of throwing.
    EXPECT_FALSE(secrets::UnprotectFromBase64("no es base64 !!").has_value());
    EXPECT_FALSE(secrets::UnprotectFromBase64("").has_value());
}

TEST(Secrets, Base64WithAndWithoutPadding) {
    // Lengths chosen so that the base64 text ends in one and two padding characters.
    for (const QString& plain : {QString("a"), QString("ab"), QString("contraseña")}) {
        QString text = secrets::ProtectToBase64(plain);
        QString bare = text;
        while (bare.endsWith('=')) bare.chop(1);
        EXPECT_EQ(secrets::UnprotectFromBase64(text).value_or("<none>"), plain);
        EXPECT_EQ(secrets::UnprotectFromBase64(bare).value_or("<none>"), plain);
    }
}

// Letter case does not count when a password is verified, but every other character does.
TEST(Secrets, PasswordHashVerify) {
    QString stored = secrets::HashPassword("Cajero1");
    EXPECT_TRUE(stored.startsWith("pbkdf2$"));
    EXPECT_FALSE(stored.contains("Cajero1", Qt::CaseInsensitive));
    EXPECT_TRUE(secrets::IsPasswordHash(stored));
    EXPECT_TRUE(secrets::VerifyPassword(stored, "Cajero1"));
    EXPECT_TRUE(secrets::VerifyPassword(stored, "CAJERO1"));
    EXPECT_TRUE(secrets::VerifyPassword(stored, "cajero1"));
    EXPECT_FALSE(secrets::VerifyPassword(stored, "cajero2"));
    EXPECT_FALSE(secrets::VerifyPassword(stored, ""));
    // Salted: the same password hashes differently each time.
    EXPECT_NE(secrets::HashPassword("Cajero1"), stored);
    // An empty password is a valid one with its own hash. A single blank does not match it, so
    // blanks are not trimmed away.
    QString empty = secrets::HashPassword("");
    EXPECT_TRUE(secrets::VerifyPassword(empty, ""));
    EXPECT_FALSE(secrets::VerifyPassword(empty, " "));
}

TEST(Secrets, MalformedStoredHashNeverVerifies) {
    QString good = secrets::HashPassword("x");
    // The stored form is four fields joined by "$": the scheme, a number and two more. Most
    // entries below spoil one field of a good hash, and the password tried is the right one, so
    // only the malformed text can cause the refusal. The number is refused at 0, -5, "abc" and
    // 999999999.
    QStringList parts = good.split('$');
    const QStringList bad = {
        "", "x", "X",                                      // a clear-text password is not accepted
        "pbkdf2$", "pbkdf2$100$$", parts.mid(0, 3).join('$'),
        "sha1$" + parts.mid(1).join('$'),
        "pbkdf2$0$" + parts.mid(2).join('$'),
        "pbkdf2$-5$" + parts.mid(2).join('$'),
        "pbkdf2$abc$" + parts.mid(2).join('$'),
        "pbkdf2$999999999$" + parts.mid(2).join('$'),
        "pbkdf2$" + parts[1] + "$" + parts[2] + "$" + parts[3].left(10),
        "pbkdf2$" + parts[1] + "$**$" + parts[3],
        good + "$extra",
    };
    for (const QString& stored : bad) {
        EXPECT_FALSE(secrets::VerifyPassword(stored, "x")) << stored.toStdString();
        EXPECT_FALSE(secrets::IsPasswordHash(stored)) << stored.toStdString();
    }
}

// A name never set answers no value, and setting a name again replaces its value. The first value
// holds ";" and "=", which have a meaning of their own in INI files.
TEST(Secrets, InstallationSecrets) {
    EXPECT_FALSE(secrets::Secret("NoExiste").has_value());
    secrets::SetSecret("EstadisticasPassword", "s3cr;et=");
    EXPECT_EQ(secrets::Secret("EstadisticasPassword").value_or("<none>"), "s3cr;et=");
    secrets::SetSecret("EstadisticasPassword", "otra");
    EXPECT_EQ(secrets::Secret("EstadisticasPassword").value_or("<none>"), "otra");
    QFile file(secrets::ConfigFolder() + "/secrets.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The value just stored must not be readable in the file.
    EXPECT_FALSE(file.readAll().contains("otra"));
}

// The holder keeps only a masked form, hands the clear text back whole (any script), and takes
// a text by wiping it together with every copy sharing its characters; a temporary that others
// share is left to them.
TEST(Secrets, CredentialMasksAndWipesWhatItTakes) {
    // The key emoji lies outside the BMP and takes two UTF-16 units, so the text is 13 units long
    // but 16 bytes in UTF-8.
    const QString clara = QString::fromUtf8("Añil-\xF0\x9F\x94\x91-clave");
    QString tomada = clara;
    // Gives `tomada` its own characters; otherwise the wipe would reach `clara`, which the later
    // checks compare against.
    tomada.detach();
    // Shares the buffer of `tomada` and keeps it alive after Set, so the pointer taken next can
    // still be read to see the zeros.
    const QString compartida = tomada;
    const char16_t* caracteres = reinterpret_cast<const char16_t*>(compartida.constData());
    secrets::Credential c;
    EXPECT_TRUE(c.IsEmpty());
    c.Set(tomada);
    EXPECT_TRUE(tomada.isEmpty());
    // All 13 units are zero even though `compartida` still refers to them.
    EXPECT_EQ(std::u16string_view(caracteres, clara.size()), std::u16string(clara.size(), u'\0'));
    EXPECT_EQ(c.Lend().ToQString(), clara);
    const secrets::SecretBuffer prestada = c.Lend();
    // The lent buffer holds UTF-8, so its size counts bytes (16 here), and a zero byte follows the
    // last one.
    EXPECT_EQ(QByteArray(prestada.c_str(), static_cast<qsizetype>(prestada.size())), clara.toUtf8());
    EXPECT_EQ(prestada.c_str()[prestada.size()], '\0');

    secrets::Credential copia;
    // The copy stands on its own: clearing the source leaves it whole.
    copia.CopyFrom(c);
    c.Clear();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(copia.Lend().ToQString(), clara);

    QString otra = clara;   // shared with `clara`
    // Here a temporary is passed, not a named string, and its characters belong to `otra` and
    // `clara` too, so they must survive.
    copia.Set(QString(otra));
    EXPECT_EQ(otra, clara);
    EXPECT_EQ(copia.Lend().ToQString(), clara);
    copia.Set(QStringLiteral("literal"));   // read-only characters: only taken
    EXPECT_EQ(copia.Lend().ToQString(), "literal");
    // Setting a null string empties the holder, and what it then lends is empty as well.
    copia.Set(QString());
    EXPECT_TRUE(copia.IsEmpty());
    EXPECT_TRUE(copia.Lend().empty());
}

// The overloads that take a holder agree with those that take text: case is ignored when
// verifying, and the holder still has its text after being used.
TEST(Secrets, VerifyAndProtectFromTheHolder) {
    const QString hash = secrets::HashPassword("Clave1");
    secrets::Credential c;
    c.Set(QString("clave1"));
    EXPECT_TRUE(secrets::VerifyPassword(hash, c));
    c.Set(QString("clave2"));
    EXPECT_FALSE(secrets::VerifyPassword(hash, c));
    EXPECT_EQ(secrets::UnprotectFromBase64(secrets::ProtectToBase64(c)), QString("clave2"));
}

}  // namespace
