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
// The trusted comment names the file's place: one of its tab-separated fields is "file:<path>",
// the path relative to the program folder with "/" between folders, so a signed file cannot be
// put in the place of another.
#pragma once

#include <QByteArray>
#include <QString>

namespace vl::net {

// Whether a file counts as a program file (a program or a library): its first bytes are those of
// an ELF or Windows executable or a script ("\x7F" "ELF", "MZ", "#!"), its name is a .so (also
// versioned, "libx.so.1"), .exe or .dll name, or the file at targetPath that it would replace is
// executable.
bool isProgramFile(const QString& contentPath, const QString& targetPath);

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
  Unreadable,          // the file cannot be read
};

// A short English text for a result (diagnostics only).
const char* describe(SignatureCheck result);

// Checks the signature text of the file at filePath against publicKey (base64, surrounding blanks
// ignored); expectedTarget is the path the trusted comment must name.
SignatureCheck verifySignature(const QString& filePath, const QByteArray& signatureText,
                               const QString& publicKey, const QString& expectedTarget);

}  // namespace vl::net
