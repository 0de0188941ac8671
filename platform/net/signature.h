// The code-signature check of downloaded program files: detached signatures in minisign's format
// (the prehashed "ED" algorithm: Ed25519 over the BLAKE2b-512 digest of the file), checked with
// libsodium against the publisher's public key.
//
// A signature file has four lines:
//   untrusted comment: <anything>
//   base64("ED" | key id (8 bytes) | Ed25519 signature of BLAKE2b-512(file) (64 bytes))
//   trusted comment: <text>
//   base64(Ed25519 signature of (the 64 signature bytes above | the trusted comment's text))
// The public key is the base64 line of a minisign public key file: "Ed" | key id | 32 key bytes.
// The trusted comment names the file's place and the version it belongs to: among its fields
// (separated by blanks or tabs) are "file:<path>", the path relative to the program folder with "/"
// between folders, and "version:<x.y.z>", so a signed file can be put neither in the place of
// another nor in the place of a newer one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vl::net {

// Whether a downloaded file needs the publisher's signature: every file but plain data. Data are
// only the kinds that nothing runs or loads as code: pictures (.png .jpg .jpeg .gif .bmp .ico),
// sounds (.wav .ogg .mp3), fonts (.ttf .otf .ttc) and text (.txt). Even those need a signature
// when the content begins as a program or script does ("\x7F" "ELF", "MZ", "#!"), the name is a
// library's (".so" also inside, "libx.so.1.png"), or the file it would replace is executable.
bool needsSignature(const QString& contentPath, const QString& targetPath);

// Whether a file's first bytes are those of a program or a script ("\x7F" "ELF", "MZ", "#!").
bool looksLikeProgram(const QString& contentPath);

// A library's name: ".so" at its end or before a version (".so.1"), ".dll".
bool isLibraryName(const QString& fileName);

// Dotted version numbers ("1.2.3"), compared part by part as numbers; a missing part counts as 0.
// parseVersion accepts digits and single dots only (at most 9 digits a part).
bool parseVersion(const QByteArray& text, QList<int>* parts);
int compareVersions(const QList<int>& a, const QList<int>& b);

enum class SignatureCheck {
  Valid,
  NoKey,               // no public key configured: program files are refused
  BadKey,              // the configured key is not a minisign public key
  BadSignatureText,    // the signature file is damaged or not in the format
  UnsupportedAlgorithm,// not the prehashed "ED" algorithm
  OtherKey,            // signed with another key (key ids differ)
  BadSignature,        // the file's signature does not verify
  BadTrustedComment,   // the trusted comment's signature does not verify
  OtherTarget,         // the trusted comment names another file
  NoVersion,           // the trusted comment names no version, a malformed one or several
  OlderVersion,        // signed for a version older than the one installed
  Unreadable,          // the file cannot be read
};

// A short English text for a result (diagnostics only).
const char* describe(SignatureCheck result);

// Checks the signature text of the file at filePath against publicKey (base64, surrounding blanks
// ignored); expectedTarget is the path the trusted comment must name, and its version must not be
// older than installedVersion (leading numbers of each dotted part; none at all means 0).
SignatureCheck verifySignature(const QString& filePath, const QByteArray& signatureText,
                               const QString& publicKey, const QString& expectedTarget,
                               const QString& installedVersion);

}  // namespace vl::net
