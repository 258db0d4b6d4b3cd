/*
 * Hashes and checks the developer access code as "salt:digest", the digest being SHA-256 over the
 * salt's hex text followed by the code. HashDeveloperCode draws eight random bytes for each new
 * hash. CodeMatchesHash recomputes the digest with the stored salt. CheckDeveloperCode uses the
 * options' hash when present and the built-in one otherwise.
 */
#include "DeveloperCode.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

const char* const developer_code_key = "DEVCODE";

namespace {

const char* const default_code_hash = "f48dc6dcbb26b92e:8139682a28df0f629cfbc414e45148617c67ad4a1720d0f17692c9309f187cce";

QByteArray digest_hex(const QByteArray& salt, const zstring& code)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(QByteArrayView(code.c_str(), code.length()));
    return hash.result().toHex();
}

}  // namespace

zstring HashDeveloperCode(const zstring& code)
{
    quint32 words[2];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    return zstring((salt + ':' + digest_hex(salt, code)).toStdString());
}

bool CodeMatchesHash(const zstring& code, const zstring& salted_hash)
{
    const QByteArray stored(salted_hash.c_str(), salted_hash.length());
    const qsizetype colon = stored.indexOf(':');
    // A missing colon or an empty salt fails.
    if (colon <= 0)
        return false;
    // Only the stored digest is lowercased, so a digest written in capitals still matches.
    return digest_hex(stored.left(colon), code) == stored.mid(colon + 1).toLower();
}

bool CheckDeveloperCode(const NameTaggedRecord& options, const zstring& entered)
{
    zstring stored(default_code_hash);
    options.get(developer_code_key, stored);
    return CodeMatchesHash(entered, stored);
}
