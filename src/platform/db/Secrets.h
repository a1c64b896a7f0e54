// Per-user protection of secrets and salted password hashes.
// Protect/Unprotect use a per-user key kept in the configuration folder (AES-256-GCM); user
// passwords are stored as PBKDF2-HMAC-SHA256 hashes of the upper-cased text and only verified.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace secrets {

// Folder of the station's configuration: $XDG_CONFIG_HOME/kr-ventas, else ~/.config/kr-ventas.
QString ConfigFolder();

// Authenticated encryption with the per-user key (created on first use, mode 0600).
QByteArray Protect(const QByteArray& plain);
// Empty optional when the blob is malformed, tampered with or made with another key.
std::optional<QByteArray> Unprotect(const QByteArray& blob);
QString ProtectToBase64(const QString& plain);
// Accepts base64 with or without its trailing padding.
std::optional<QString> UnprotectFromBase64(const QString& base64);

// "pbkdf2$<iterations>$<salt base64>$<hash base64>" of the upper-cased password.
QString HashPassword(const QString& plain);
// Compares in constant time; false for any stored text that is not a well-formed hash.
bool VerifyPassword(const QString& stored, const QString& plain);
// True when the text has the stored form HashPassword gives.
bool IsPasswordHash(const QString& stored);

// Installation secrets (statistics password, central-server passwords…), kept protected in the
// configuration folder.
void SetSecret(const QString& name, const QString& value);
std::optional<QString> Secret(const QString& name);

}  // namespace secrets
