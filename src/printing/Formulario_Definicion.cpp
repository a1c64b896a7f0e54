// Reading a report definition: the JSON file and its bases merged, then its pages, data, bands
// and elements checked and turned into the structures the layout draws.
#include "data/ModGlobal_Errores.h"
#include "platform/vb/VbError.h"
#include "printing/ArchivoReporte.h"
#include "printing/ErroresImpresion.h"
#include "printing/Formulario.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace printing::formulario {

namespace {

// The exact text the "formato" key must hold. ObjetoDeArchivo asks it of the bases as well, so a
// base without the key is refused too.
const QString kFormato = QStringLiteral("kr-formulario/1");
// The file asked for is level 0 and its bases are levels 1 to 8. A file at level 8 that still
// names a base is refused, which also ends the recursion when a base names itself.
constexpr int kBasesMaximas = 8;

// Gives the phrase that closes the syntax error message of ObjetoDeArchivo, after the line and
// column. A code without a case of its own gets the general phrase.
QString MotivoJson(QJsonParseError::ParseError e) {
    switch (e) {
        case QJsonParseError::UnterminatedObject:
            return QStringLiteral("falta una «,» o el cierre «}» de un objeto");
        case QJsonParseError::MissingNameSeparator:
            return QStringLiteral("falta «:» después de un nombre");
        case QJsonParseError::UnterminatedArray:
            return QStringLiteral("falta una «,» o el cierre «]» de una lista");
        case QJsonParseError::MissingValueSeparator:
            return QStringLiteral("falta una «,» entre dos valores");
        case QJsonParseError::IllegalValue:
            return QStringLiteral("hay un valor no válido");
        case QJsonParseError::TerminationByNumber:
            return QStringLiteral("el archivo termina en medio de un número");
        case QJsonParseError::IllegalNumber:
            return QStringLiteral("hay un número no válido");
        case QJsonParseError::IllegalEscapeSequence:
            return QStringLiteral("hay una secuencia de escape no válida");
        case QJsonParseError::IllegalUTF8String:
            return QStringLiteral("hay un texto que no es UTF-8");
        case QJsonParseError::UnterminatedString:
            return QStringLiteral("falta cerrar un texto con comillas");
        case QJsonParseError::MissingObject:
            return QStringLiteral("se esperaba un objeto");
        case QJsonParseError::DeepNesting:
            return QStringLiteral("hay demasiados niveles anidados");
        case QJsonParseError::DocumentTooLarge:
            return QStringLiteral("el archivo es demasiado grande");
        case QJsonParseError::GarbageAtEnd:
            return QStringLiteral("sobra texto después del final");
        default:
            return QStringLiteral("error de sintaxis");
    }
}

// The file's JSON object as written (without its base); throws for a missing file, another format
// or a syntax error.
QJsonObject ObjetoDeArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        ErrorMotor(errores::kFormularioNoEncontrado, QStringLiteral("No se encuentra el Formulario ") + ruta);
    QByteArray bytes = f.readAll();
    // A UTF-8 byte order mark is not white space, so trimmed() would leave it and the brace test
    // below would fail. Removing it here also makes the parser's offset count from the first real
    // character.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QByteArray inicio = bytes.trimmed();
    const auto noEs = [&ruta] {
        ErrorMotor(errores::kNoEsFormulario,
                   QStringLiteral("El archivo ") + ruta + QStringLiteral(" no es un formulario de este programa"));
    };
    // Content that does not begin with a brace is taken for a file of another kind and reported as
    // such, since a line and column would tell the operator nothing about it.
    if (!inicio.startsWith('{')) noEs();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser gives a byte offset; the message needs a line and column. The line is the
        // newlines before the offset plus one. The column counts characters after the last
        // newline, decoded from UTF-8 so that an accented letter counts once. With the text {,
        // newline, two blanks, "a" and an offset of 8, the line is 2 and the column 7.
        const QByteArray antes = bytes.left(error.offset);
        const qsizetype salto = antes.lastIndexOf('\n');
        const int linea = static_cast<int>(antes.count('\n')) + 1;
        const int columna = static_cast<int>(QString::fromUtf8(antes.mid(salto + 1)).size()) + 1;
        ErrorMotor(errores::kErrorSintaxis,
                   QStringLiteral("El formulario %1 tiene un error en la línea %2, columna %3: %4")
                       .arg(ruta)
                       .arg(linea)
                       .arg(columna)
                       .arg(MotivoJson(error.error)));
    }
    // Valid JSON that lacks the format mark is also another kind of file; a missing key reads as
    // an empty string and fails the comparison.
    if (!doc.isObject() || doc.object().value(QStringLiteral("formato")).toString() != kFormato) noEs();
    return doc.object();
}

// Starts from the base and lays the file's own keys over it. Objects are merged key by key at any
// depth; lists and plain values replace the base's whole. A file whose "pagina" gives just
// "tamano" keeps the base's "margenes", but one that gives "elementos" for a band must list all
// the elements it wants.
QJsonObject Mezcla(const QJsonObject& base, const QJsonObject& propio) {
    QJsonObject out = base;
    for (auto it = propio.begin(); it != propio.end(); ++it) {
        const QJsonValue anterior = out.value(it.key());
        if (anterior.isObject() && it.value().isObject())
            out.insert(it.key(), Mezcla(anterior.toObject(), it.value().toObject()));
        else
            out.insert(it.key(), it.value());
    }
    return out;
}

// Resolves the chain from the file down to its last base, then merges on the way back, so the file
// nearest to the one asked for wins. `nivel` is the depth of `ruta` in that chain.
QJsonObject ObjetoConBases(const QString& ruta, int nivel) {
    QJsonObject propio = ObjetoDeArchivo(ruta);
    const QString base = propio.value(QStringLiteral("base")).toString().trimmed();
    if (base.isEmpty()) return propio;
    if (nivel >= kBasesMaximas)
        ErrorDefinicion(ruta, QStringLiteral("base"),
                        QStringLiteral("encadena demasiadas bases (¿una base se nombra a sí misma?)"));
    // A base may be named without its extension: "comun" is searched as "comun.rpt", while a name
    // that has a suffix is left alone.
    const QString nombre = QFileInfo(base).suffix().isEmpty() ? base + QStringLiteral(".rpt") : base;
    // The folder of the file that names the base is tried before the program folder, so a form
    // kept with its own base uses that one. For a base of a base, the folder is that of the
    // intermediate file.
    QString archivoBase = ArchivoReporte(QFileInfo(ruta).absolutePath() + QLatin1Char('/') + nombre);
    if (archivoBase.isEmpty()) archivoBase = ArchivoReporte(errorlog::CarpetaPrograma() + nombre);
    if (archivoBase.isEmpty())
        ErrorMotor(errores::kFormularioNoEncontrado, QStringLiteral("No se encuentra el Formulario ") + nombre +
                                                         QStringLiteral(" (base de ") + ruta + QLatin1Char(')'));
    // The name has served its purpose once the base is located; removing it keeps it out of the
    // merged object.
    propio.remove(QStringLiteral("base"));
    return Mezcla(ObjetoConBases(archivoBase, nivel + 1), propio);
}

// Turns the merged object into a Definicion, checking everything that needs no database.
class Lector {
public:
    explicit Lector(Definicion& d) : d_(d) {}

    // The order matters. Parameters are read first because texts and conditions in the bands check
    // their names against them; the data part sets the main table that joins fall back on; the
    // table check goes last, when the fields of the whole definition have been collected.
    void Lee(const QJsonObject& o) {
        Parametros(o.value(QStringLiteral("parametros")).toObject());
        Pagina(o.value(QStringLiteral("pagina")).toObject());
        Datos(o.value(QStringLiteral("datos")).toObject());
        // A definition without this key behaves as "aviso". Just that value turns on
        // `avisaSinDatos`; "nada" turns it off and other words are refused.
        const QString sinDatos =
            o.value(QStringLiteral("sinDatos")).toString(QStringLiteral("aviso")).trimmed().toLower();
        if (sinDatos != QStringLiteral("aviso") && sinDatos != QStringLiteral("nada"))
            Error(QStringLiteral("sinDatos"), QStringLiteral("no es «aviso» ni «nada»"));
        d_.avisaSinDatos = sinDatos == QStringLiteral("aviso");
        Bandas(o.value(QStringLiteral("bandas")).toObject());
        TablasLeidas();
    }

private:
    // `donde` is the path of the JSON key inside the merged definition. The file named is the one
    // asked for, even when the faulty key came from a base.
    [[noreturn]] void Error(const QString& donde, const QString& motivo) const {
        ErrorDefinicion(d_.archivo, donde, motivo);
    }

    void Parametros(const QJsonObject& p) {
        for (auto it = p.begin(); it != p.end(); ++it) {
            // Parameters are stored as text, whatever their JSON type: true becomes "SI", false
            // "NO". Numbers use 15 significant digits because the default of six would turn
            // 1234567 into 1.23457e+06. Null, lists and objects are refused.
            const QJsonValue v = it.value();
            QString texto;
            if (v.isBool())
                texto = v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
            else if (v.isDouble())
                texto = QString::number(v.toDouble(), 'g', 15);
            else if (v.isString())
                texto = v.toString();
            else
                Error(QStringLiteral("parametros.") + it.key(),
                      QStringLiteral("no es un texto, un número ni un sí o no"));
            // Names are kept trimmed and in upper case, the form in which Parametro looks them up.
            d_.parametros.insert(it.key().trimmed().toUpper(), texto);
        }
    }

    void Pagina(const QJsonObject& p) {
        const QString tamano = p.value(QStringLiteral("tamano")).toString(QStringLiteral("A4")).trimmed().toLower();
        if (tamano != QStringLiteral("a4") && tamano != QStringLiteral("ticket"))
            Error(QStringLiteral("pagina.tamano"), QStringLiteral("no es «A4» ni «ticket»"));
        d_.ticket = tamano == QStringLiteral("ticket");
        // Margin in millimetres for the four sides when the definition gives none: 3 for a ticket,
        // 10 for A4.
        const double margen = d_.ticket ? 3 : 10;
        const QJsonArray m = p.value(QStringLiteral("margenes")).toArray();
        // An absent or empty list means the default margins; otherwise all four must be given, so
        // [5, 5, 5] is refused instead of being completed.
        if (!m.isEmpty() && m.size() != 4)
            Error(QStringLiteral("pagina.margenes"),
                  QStringLiteral("no son cuatro números (arriba, derecha, abajo, izquierda)"));
        for (int i = 0; i < 4; ++i) d_.margenes[i] = m.isEmpty() ? margen : m.at(i).toDouble();
    }

    // Reads a single field and, as a side effect, adds it to d_.campos. LeeFilas selects what is
    // in that list, so a field that is parsed without being recorded would print as empty.
    Operando CampoEscrito(const QString& texto, const QString& donde) {
        const QString t = texto.trimmed();
        // LeeCampoOrden also takes a sort sign before the brace. Asking for the braces at both
        // ends keeps "+{T.C}" out, where a sign has no meaning, and the direction it returns is
        // dropped.
        if (t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) {
            try {
                const auto [campo, descendente] = LeeCampoOrden(t);
                (void)descendente;
                d_.campos.emplace_back(campo, donde);
                return campo;
            } catch (const ErrorFormula&) {
            }
        }
        // Reached for a text without braces and for one that LeeCampoOrden refused; its reason is
        // left aside in favour of the expected shape.
        Error(donde, QStringLiteral("«") + texto + QStringLiteral("» no tiene la forma {TABLA.COLUMNA}"));
    }

    // Fills the main table, the joins and the sort order without touching the database. Whether
    // the tables and columns exist is settled later, in LeeFilas.
    void Datos(const QJsonObject& o) {
        d_.tabla = o.value(QStringLiteral("tabla")).toString().trimmed();
        if (d_.tabla.isEmpty()) Error(QStringLiteral("datos.tabla"), QStringLiteral("no nombra la tabla principal"));
        const QJsonArray uniones = o.value(QStringLiteral("uniones")).toArray();
        for (int i = 0; i < uniones.size(); ++i) {
            const QString donde = QStringLiteral("datos.uniones[%1]").arg(i);
            const QJsonObject u = uniones.at(i).toObject();
            Union un;
            un.tabla = u.value(QStringLiteral("tabla")).toString().trimmed();
            if (un.tabla.isEmpty()) Error(donde, QStringLiteral("no nombra su tabla"));
            // A join without a type is a left join, which keeps the rows of the main table that
            // have no match; "interna" drops them.
            const QString tipo =
                u.value(QStringLiteral("tipo")).toString(QStringLiteral("izquierda")).trimmed().toLower();
            if (tipo != QStringLiteral("izquierda") && tipo != QStringLiteral("interna"))
                Error(donde + QStringLiteral(".tipo"), QStringLiteral("no es «izquierda» ni «interna»"));
            un.interna = tipo == QStringLiteral("interna");
            const QJsonArray columnas = u.value(QStringLiteral("columnas")).toArray();
            if (columnas.isEmpty()) Error(donde, QStringLiteral("no dice por qué columnas se une"));
            for (int k = 0; k < columnas.size(); ++k) {
                const QJsonArray par = columnas.at(k).toArray();
                // Reading past the end of a QJsonArray gives an undefined value, hence an empty
                // string, so a short pair can be read before its size is tested.
                const QString izquierda = par.at(0).toString().trimmed(), derecha = par.at(1).toString().trimmed();
                if (par.size() != 2 || izquierda.isEmpty() || derecha.isEmpty())
                    Error(donde + QStringLiteral(".columnas[%1]").arg(k), QStringLiteral("no es un par de columnas"));
                Operando l;
                l.tipo = Operando::Tipo::Campo;
                // The left column may name its table: "CLI.ID" gives table CLI and column ID,
                // while "ID" alone belongs to the main table. The right column is always taken
                // from the table being joined.
                const qsizetype punto = izquierda.indexOf(QLatin1Char('.'));
                l.tabla = punto > 0 ? izquierda.left(punto).trimmed() : d_.tabla;
                l.columna = punto > 0 ? izquierda.mid(punto + 1).trimmed() : izquierda;
                Operando r;
                r.tipo = Operando::Tipo::Campo;
                r.tabla = un.tabla;
                r.columna = derecha;
                // Both sides are recorded as fields too, so TablasLeidas checks their tables and
                // LeeFilas checks their columns.
                d_.campos.emplace_back(l, donde + QStringLiteral(".columnas"));
                d_.campos.emplace_back(r, donde + QStringLiteral(".columnas"));
                un.columnas.emplace_back(l, derecha);
            }
            d_.uniones.push_back(std::move(un));
        }
        const QJsonArray orden = o.value(QStringLiteral("orden")).toArray();
        for (int i = 0; i < orden.size(); ++i) {
            const QString campo = orden.at(i).toString();
            if (campo.trimmed().isEmpty()) continue;
            try {
                // Parsed here to report a bad field with its place and to record its table and
                // column. The list keeps the text as written, sign included, because LeeFilas
                // parses it again to build the ORDER BY.
                d_.campos.emplace_back(LeeCampoOrden(campo).first, QStringLiteral("datos.orden"));
            } catch (const ErrorFormula& e) {
                Error(QStringLiteral("datos.orden[%1]").arg(i), e.motivo);
            }
            d_.orden << campo;
        }
    }

    // Records the fields and checks the parameters a condition names.
    void Operandos(const Condicion& c, const QString& donde) {
        // A node that joins other conditions leaves its own operands at their default type, Texto,
        // so this loop passes over them and the recursion below reaches the comparisons inside.
        for (const Operando* o : {&c.izquierdo, &c.derecho}) {
            if (o->tipo == Operando::Tipo::Campo && !o->tabla.isEmpty()) d_.campos.emplace_back(*o, donde);
            if (o->tipo == Operando::Tipo::Parametro) Parametro(o->valor, donde);
        }
        for (const Condicion& h : c.hijos) Operandos(h, donde);
    }
    std::optional<Condicion> CondicionDe(const QJsonObject& o, const QString& clave, const QString& donde) {
        const QString texto = o.value(clave).toString();
        try {
            // An absent key reads as an empty text, for which LeeFormula gives nullopt: no
            // condition. An undefined parameter found by Operandos raises a vb::VbError, which
            // this catch lets through with its own message.
            std::optional<Condicion> c = LeeFormula(texto, true);
            if (c) Operandos(*c, donde + QLatin1Char('.') + clave);
            return c;
        } catch (const ErrorFormula& e) {
            Error(donde + QLatin1Char('.') + clave, QStringLiteral("«") + texto + QStringLiteral("»: ") + e.motivo);
        }
    }
    void Parametro(const QString& nombre, const QString& donde) {
        // Parameters belong to the definition, so a misspelt name can be refused on reading.
        // Formula names get no such check, because their values come with the items of each print.
        if (!d_.parametros.contains(nombre.trimmed().toUpper()))
            Error(donde, QStringLiteral("usa el parámetro «") + nombre + QStringLiteral("», que no está definido"));
    }

    // Cuts a text at its braces. "Nro {FC.NUMERO} de {#paginas}" becomes the literal "Nro ", the
    // field FC.NUMERO, the literal " de " and the page count. Fields are recorded and parameters
    // checked on the way.
    std::vector<Segmento> Segmentos(const QString& texto, const QString& donde) {
        std::vector<Segmento> out;
        qsizetype i = 0;
        // Joins neighbouring literals, so a text with braces that name nothing stays in one piece:
        // "a {x} b" gives a single segment.
        const auto literal = [&out](const QString& s) {
            if (s.isEmpty()) return;
            if (!out.empty() && out.back().tipo == Segmento::Tipo::Literal)
                out.back().valor += s;
            else
                out.push_back(Segmento{Segmento::Tipo::Literal, s, {}, {}});
        };
        while (i < texto.size()) {
            const qsizetype abre = texto.indexOf(QLatin1Char('{'), i);
            const qsizetype cierra = abre < 0 ? -1 : texto.indexOf(QLatin1Char('}'), abre);
            // Without another complete pair of braces, the rest of the text is literal, including
            // a brace that was opened and not closed.
            if (abre < 0 || cierra < 0) {
                literal(texto.mid(i));
                break;
            }
            literal(texto.mid(i, abre - i));
            const QString dentro = texto.mid(abre + 1, cierra - abre - 1).trimmed();
            Segmento s;
            if (dentro.startsWith(QLatin1Char('?'))) {
                s.tipo = Segmento::Tipo::Parametro;
                s.valor = dentro.mid(1).trimmed();
                Parametro(s.valor, donde);
            } else if (dentro.startsWith(QLatin1Char('@'))) {
                s.tipo = Segmento::Tipo::Formula;
                // Upper case matches the keys of the items that CombinaItems returns.
                s.valor = dentro.mid(1).trimmed().toUpper();
            } else if (dentro.compare(QStringLiteral("#pagina"), Qt::CaseInsensitive) == 0) {
                s.tipo = Segmento::Tipo::Pagina;
            } else if (dentro.compare(QStringLiteral("#paginas"), Qt::CaseInsensitive) == 0) {
                s.tipo = Segmento::Tipo::Paginas;
            } else if (dentro.indexOf(QLatin1Char('.')) > 0) {
                // The braces are passed along because CampoEscrito demands them. A dot after the
                // first character is enough to take the content for a field, so a malformed one is
                // refused here instead of being printed as text.
                const Operando campo = CampoEscrito(texto.mid(abre, cierra - abre + 1), donde);
                s.tipo = Segmento::Tipo::Campo;
                s.tabla = campo.tabla;
                s.columna = campo.columna;
            } else {
                // Braces with any other content are ordinary text and are kept as written, braces
                // included.
                literal(texto.mid(abre, cierra - abre + 1));
                i = cierra + 1;
                continue;
            }
            out.push_back(std::move(s));
            i = cierra + 1;
        }
        return out;
    }

    // Reads the properties common to all the types first, then those of its own type. Missing
    // numbers are 0 for the position and size, 9 for the points and 0.2 for the line thickness.
    Elemento ElementoDe(const QJsonObject& o, const QString& donde) {
        Elemento e;
        // The path, such as "bandas.detalle[0].elementos[2]", stays with the element so that later
        // messages can point to it.
        e.ruta = donde;
        e.rectMm = QRectF(o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(),
                          o.value(QStringLiteral("ancho")).toDouble(), o.value(QStringLiteral("alto")).toDouble());
        e.fuente = o.value(QStringLiteral("fuente")).toString(QStringLiteral("DejaVu Sans"));
        e.puntos = o.value(QStringLiteral("puntos")).toDouble(9);
        e.negrita = o.value(QStringLiteral("negrita")).toBool();
        e.crece = o.value(QStringLiteral("crece")).toBool();
        e.grosorMm = o.value(QStringLiteral("grosor")).toDouble(0.2);
        const QString alineacion =
            o.value(QStringLiteral("alineacion")).toString(QStringLiteral("izquierda")).trimmed().toLower();
        if (alineacion == QStringLiteral("izquierda"))
            e.alineacion = Qt::AlignLeft | Qt::AlignTop;
        else if (alineacion == QStringLiteral("centro"))
            e.alineacion = Qt::AlignHCenter | Qt::AlignTop;
        else if (alineacion == QStringLiteral("derecha"))
            e.alineacion = Qt::AlignRight | Qt::AlignTop;
        else
            Error(donde + QStringLiteral(".alineacion"), QStringLiteral("no es «izquierda», «centro» ni «derecha»"));
        e.formato = o.value(QStringLiteral("formato")).toString().trimmed();
        // An unknown format is refused while reading, so that it does not first show up in the
        // middle of a print.
        if (!FormatoConocido(e.formato))
            Error(donde + QStringLiteral(".formato"),
                  QStringLiteral("es un formato desconocido «") + e.formato + QStringLiteral("»"));
        e.visible = CondicionDe(o, QStringLiteral("visible"), donde);
        const QString tipo = o.value(QStringLiteral("tipo")).toString().trimmed().toLower();
        if (tipo == QStringLiteral("texto")) {
            e.tipo = Elemento::Tipo::Texto;
            e.texto = Segmentos(o.value(QStringLiteral("texto")).toString(), donde);
        } else if (tipo == QStringLiteral("campo")) {
            e.tipo = Elemento::Tipo::Campo;
            e.origen = CampoEscrito(o.value(QStringLiteral("campo")).toString(), donde);
        } else if (tipo == QStringLiteral("formula")) {
            e.tipo = Elemento::Tipo::Formula;
            QString nombre = o.value(QStringLiteral("formula")).toString().trimmed();
            // The name may be written bare or as {@Nombre}. For "{@Total}", eight characters long,
            // mid(2, 5) leaves "Total".
            if (nombre.startsWith(QStringLiteral("{@")) && nombre.endsWith(QLatin1Char('}')))
                nombre = nombre.mid(2, nombre.size() - 3);
            if (nombre.trimmed().isEmpty()) Error(donde, QStringLiteral("no nombra su fórmula"));
            e.origen.tipo = Operando::Tipo::Formula;
            e.origen.valor = nombre.trimmed();
        } else if (tipo == QStringLiteral("parametro")) {
            e.tipo = Elemento::Tipo::Parametro;
            e.origen.tipo = Operando::Tipo::Parametro;
            e.origen.valor = o.value(QStringLiteral("parametro")).toString().trimmed();
            Parametro(e.origen.valor, donde);
        } else if (tipo == QStringLiteral("calculo")) {
            e.tipo = Elemento::Tipo::Calculo;
            const QString expresion = o.value(QStringLiteral("expresion")).toString();
            try {
                // The expression becomes a tree, and CamposCalculo then walks it to record the
                // fields at its leaves, since LeeCalculo has no access to the definition.
                e.calculo = LeeCalculo(expresion);
            } catch (const ErrorFormula& err) {
                Error(donde + QStringLiteral(".expresion"),
                      QStringLiteral("«") + expresion + QStringLiteral("»: ") + err.motivo);
            }
            CamposCalculo(e.calculo, donde);
        } else if (tipo == QStringLiteral("imagen")) {
            e.tipo = Elemento::Tipo::Imagen;
            e.archivo = o.value(QStringLiteral("archivo")).toString().trimmed();
            // An image needs a column or a file. When "campo" is present it must be a well-formed
            // field, even if a file is named as well.
            if (o.contains(QStringLiteral("campo")))
                e.origen = CampoEscrito(o.value(QStringLiteral("campo")).toString(), donde);
            else if (e.archivo.isEmpty())
                Error(donde, QStringLiteral("no dice de qué campo o archivo es la imagen"));
        } else if (tipo == QStringLiteral("codigobarras")) {
            e.tipo = Elemento::Tipo::CodigoBarras;
            if (!o.contains(QStringLiteral("campo")))
                Error(donde, QStringLiteral("no dice de qué campo es el código de barras"));
            e.origen = CampoEscrito(o.value(QStringLiteral("campo")).toString(), donde);
        } else if (tipo == QStringLiteral("caja")) {
            e.tipo = Elemento::Tipo::Caja;
        } else if (tipo == QStringLiteral("linea")) {
            e.tipo = Elemento::Tipo::Linea;
        } else {
            Error(donde, QStringLiteral("es de un tipo desconocido «") + tipo + QStringLiteral("»"));
        }
        return e;
    }
    // Calculo keeps its table and column directly, so each field leaf is wrapped in an Operando,
    // the form d_.campos holds. For a product of two fields the root records nothing and its two
    // children record one each.
    void CamposCalculo(const Calculo& c, const QString& donde) {
        if (c.tipo == Calculo::Tipo::Campo) {
            Operando o;
            o.tipo = Operando::Tipo::Campo;
            o.tabla = c.tabla;
            o.columna = c.columna;
            d_.campos.emplace_back(o, donde);
        }
        for (const Calculo& h : c.hijos) CamposCalculo(h, donde);
    }

    Banda BandaDe(const QJsonValue& v, const QString& donde) {
        Banda b;
        b.ruta = donde;
        // An absent or null band is valid and comes back with `presente` false; its path is set
        // all the same. Any other value that is not an object is an error.
        if (v.isUndefined() || v.isNull()) return b;
        if (!v.isObject()) Error(donde, QStringLiteral("no es una banda"));
        const QJsonObject o = v.toObject();
        b.presente = true;
        b.alto = o.value(QStringLiteral("alto")).toDouble();
        b.subinforme = o.value(QStringLiteral("subinforme")).toString().trimmed();
        b.alPie = o.value(QStringLiteral("alPie")).toBool();
        // Both conditions are optional and read alike, with the fields they name added to the
        // query even if no element prints them.
        b.visible = CondicionDe(o, QStringLiteral("visible"), donde);
        b.condicion = CondicionDe(o, QStringLiteral("condicion"), donde);
        const QJsonArray elementos = o.value(QStringLiteral("elementos")).toArray();
        // The index in the path is that of the merged list, counted from 0.
        for (int i = 0; i < elementos.size(); ++i)
            b.elementos.push_back(
                ElementoDe(elementos.at(i).toObject(), donde + QStringLiteral(".elementos[%1]").arg(i)));
        return b;
    }

    void Bandas(const QJsonObject& b) {
        d_.encabezadoPagina =
            BandaDe(b.value(QStringLiteral("encabezadoPagina")), QStringLiteral("bandas.encabezadoPagina"));
        d_.encabezadoInforme =
            BandaDe(b.value(QStringLiteral("encabezadoInforme")), QStringLiteral("bandas.encabezadoInforme"));
        const QJsonObject grupo = b.value(QStringLiteral("grupo")).toObject();
        // A group with any content must name its field, because CampoEscrito refuses an empty
        // text. Without a group, `grupo` stays nullopt and its two bands stay absent.
        if (!grupo.isEmpty()) {
            d_.grupo =
                CampoEscrito(grupo.value(QStringLiteral("campo")).toString(), QStringLiteral("bandas.grupo.campo"));
            d_.grupoEncabezado =
                BandaDe(grupo.value(QStringLiteral("encabezado")), QStringLiteral("bandas.grupo.encabezado"));
            d_.grupoPie = BandaDe(grupo.value(QStringLiteral("pie")), QStringLiteral("bandas.grupo.pie"));
        }
        const QJsonValue detalle = b.value(QStringLiteral("detalle"));
        // The detail is either a list of variants or a single band, which is stored as a list of
        // one. Variants keep their order in the file.
        if (detalle.isArray()) {
            const QJsonArray variantes = detalle.toArray();
            for (int i = 0; i < variantes.size(); ++i)
                d_.detalle.push_back(BandaDe(variantes.at(i), QStringLiteral("bandas.detalle[%1]").arg(i)));
        } else if (detalle.isObject()) {
            d_.detalle.push_back(BandaDe(detalle, QStringLiteral("bandas.detalle")));
        }
        d_.pieInforme = BandaDe(b.value(QStringLiteral("pieInforme")), QStringLiteral("bandas.pieInforme"));
        d_.piePagina = BandaDe(b.value(QStringLiteral("piePagina")), QStringLiteral("bandas.piePagina"));
    }

    // Every field must belong to a table the definition reads.
    void TablasLeidas() const {
        // Compares in upper case, as the catalogue lookup does, and needs no database. It covers
        // the fields of elements, conditions, calculations, joins, sort order and group, since all
        // of them were added to d_.campos.
        QSet<QString> tablas{d_.tabla.toUpper()};
        for (const Union& u : d_.uniones) tablas.insert(u.tabla.toUpper());
        for (const auto& [campo, donde] : d_.campos)
            if (!tablas.contains(campo.tabla.toUpper()))
                Error(donde,
                      QStringLiteral("lee la tabla ") + campo.tabla + QStringLiteral(", que el formulario no lee"));
    }

    // Filled in place, so the Definicion must outlive the reader and have its `archivo` set before
    // Lee runs, since the messages use it.
    Definicion& d_;
};

}  // namespace

void ErrorMotor(long numero, const QString& descripcion) {
    // The engine's errors leave through this point, so they share the type and the source text,
    // and callers can tell them apart by number.
    throw vb::VbError(numero, descripcion, QString::fromLatin1(errores::kOrigen));
}

void ErrorDefinicion(const QString& archivo, const QString& donde, const QString& motivo) {
    // The place and the reason are joined by a blank, so a reason is written as a phrase that
    // follows the path: "datos.tabla no nombra la tabla principal".
    ErrorMotor(errores::kDefinicionInvalida, QStringLiteral("El formulario ") + archivo +
                                                 QStringLiteral(" no se puede dibujar: ") + donde + QLatin1Char(' ') +
                                                 motivo);
}

void ErrorSeleccion(const QString& archivo, const QString& formula, const QString& motivo) {
    // LeeFilas uses this for the sort fields too, passing the field as the formula. The text is
    // quoted as the caller wrote it.
    ErrorMotor(errores::kSeleccionInvalida, QStringLiteral("El formulario ") + archivo +
                                                QStringLiteral(" no admite la selección «") + formula +
                                                QStringLiteral("»: ") + motivo);
}

Definicion LeeDefinicion(const QString& ruta) {
    Definicion d;
    // Set before the reader is created, because its error messages take the file name from here.
    d.archivo = ruta;
    // The files are read and merged completely before any check of the content, so a base may be
    // incomplete on its own as long as the merged result is valid.
    Lector(d).Lee(ObjetoConBases(ruta, 0));
    return d;
}

}  // namespace printing::formulario
