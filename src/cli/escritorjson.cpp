/*
 * Writes JSON straight into a std::string as the calls arrive. `primero_` holds one flag per open
 * object or list saying that nothing has been written in it yet. `separar()`, called before each
 * key or value, uses that flag and `trasClave_` to decide whether a comma goes first. `clave` sets
 * `trasClave_`, so the value that follows it is not separated from its key. The caller must keep
 * the calls balanced: each `finObjeto` or `finLista` closes the latest `objeto` or `lista`.
 */
#include "cli/escritorjson.h"

#include <charconv>
#include <cmath>

namespace qv::cli {

// A value right after a key takes no comma, and the key has already cleared the flag. Tracing
// {"a":1,"b":2}: `clave("a")` finds the flag true, so no comma, and sets it false. `valor(1)` only
// resets `trasClave_`. `clave("b")` finds the flag false and writes the comma. With no container
// open, nothing is written.
void EscritorJson::separar()
{
    if (trasClave_) {
        trasClave_ = false;
        return;
    }
    if (!primero_.empty()) {
        if (!primero_.back())
            texto_ += ',';
        primero_.back() = false;
    }
}

EscritorJson& EscritorJson::objeto()
{
    separar();
    texto_ += '{';
    primero_.push_back(true);
    return *this;
}

EscritorJson& EscritorJson::finObjeto()
{
    texto_ += '}';
    primero_.pop_back();
    return *this;
}

EscritorJson& EscritorJson::lista()
{
    separar();
    texto_ += '[';
    primero_.push_back(true);
    return *this;
}

EscritorJson& EscritorJson::finLista()
{
    texto_ += ']';
    primero_.pop_back();
    return *this;
}

EscritorJson& EscritorJson::clave(const char* nombre)
{
    separar();
    texto_ += '"';
    texto_ += nombre;
    texto_ += "\":";
    trasClave_ = true;
    return *this;
}

EscritorJson& EscritorJson::valor(const QString& texto)
{
    separar();
    texto_ += '"';
    // Most texts are plain ASCII: they are copied without a conversion.
    bool ascii = true;
    // The text is scanned once so that plain ASCII skips the UTF-8 conversion.
    for (const QChar ch : texto) {
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    const QByteArray utf8 = ascii ? QByteArray() : texto.toUtf8();
    const qsizetype n = ascii ? texto.size() : utf8.size();
    const QChar* letras = texto.constData();
    // `n` counts UTF-16 units in the ASCII case and UTF-8 bytes otherwise. Multibyte UTF-8 bytes
    // are 0x80 or above, so they fall through to the plain copy.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = ascii ? char(letras[i].unicode()) : utf8[i];
        switch (c) {
        case '"':
            texto_ += "\\\"";
            break;
        case '\\':
            texto_ += "\\\\";
            break;
        case '\n':
            texto_ += "\\n";
            break;
        case '\r':
            texto_ += "\\r";
            break;
        case '\t':
            texto_ += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                texto_ += buf;
            } else {
                texto_ += c;
            }
        }
    }
    texto_ += '"';
    return *this;
}

EscritorJson& EscritorJson::valor(double numero)
{
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(numero))
        return nulo();
    separar();
    char buf[32];
    // `to_chars` without a format gives the shortest text that reads back to the same double, so
    // 2.5 is written as "2.5" and 3.0 as "3".
    const auto r = std::to_chars(buf, buf + sizeof buf, numero);
    texto_.append(buf, std::size_t(r.ptr - buf));
    return *this;
}

EscritorJson& EscritorJson::valor(bool b)
{
    separar();
    texto_ += b ? "true" : "false";
    return *this;
}

EscritorJson& EscritorJson::nulo()
{
    separar();
    texto_ += "null";
    return *this;
}

EscritorJson& EscritorJson::valor(const QStringList& textos)
{
    lista();
    for (const QString& t : textos)
        valor(t);
    return finLista();
}

}  // namespace qv::cli
