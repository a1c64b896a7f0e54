// Reading and appending the fixed records of the lookup-mask file, the default masks, and the
// select list built from a mask. A short or damaged file is read as far as it holds whole records.
#include "lookup/ModGlobal_Mascaras.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_Archivos.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QFile>

namespace {

constexpr int kOffsetTabla = RegMascaraConsulta::LargoTitulo;
constexpr int kOffsetCampos = kOffsetTabla + RegMascaraConsulta::LargoTabla;
constexpr int kOffsetCondicion = kOffsetCampos + RegMascaraConsulta::LargoCampos;
constexpr int kOffsetFin = kOffsetCondicion + RegMascaraConsulta::LargoCondicion;
static_assert(kOffsetFin + 2 == RegMascaraConsulta::LargoRegistro);

// A text field on disk: Windows-1252, left-aligned, blank-filled and cut at its width.
QByteArray CampoFijo(const QString& text, int width) {
    QByteArray bytes = vb::ToCp1252(text).left(width);
    if (bytes.size() < width) bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

QString LeeCampo(const QByteArray& bytes, int offset, int width) {
    return vb::FromCp1252(bytes.mid(offset, width));
}

QString SinRelleno(const QString& campo) {
    return UtilTexto().QuitaCaracteres(campo, QString(QChar(0)), QString(QChar(0xFF)));
}

bool IgualSinCaso(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "|A|B|" as a select list: bars to commas, trimmed, one leading and one trailing comma dropped.
QString ListaDeCampos(const QString& campos, const QString& separador) {
    QString lista = vb::Trim(UtilTexto().Reemplaza(campos, QStringLiteral("|"), separador));
    if (lista.startsWith(u',')) lista.remove(0, 1);
    if (lista.endsWith(u',')) lista.chop(1);
    return lista;
}

void ArmaDesdeRegistro(const RegMascaraConsulta& reg, const QString& Tabla, QString& Campos, QString& PrimerCampo) {
    const bool stk = IgualSinCaso(vb::Trim(Tabla), QStringLiteral("STK_MA_ARTICULOS"));
    const bool art = IgualSinCaso(vb::Trim(Tabla), QStringLiteral("V_MA_ARTICULOS"));
    if (stk || art) {
        QString lista = UtilTexto().TextoFijo(reg.Campos);
        if (lista.endsWith(u'|')) lista.chop(1);
        const QString calificador = stk ? QStringLiteral(",STK_MA_ARTICULOS.") : QStringLiteral(",V_MA_ARTICULOS.");
        lista.replace(QStringLiteral("|"), calificador);
        lista = vb::Trim(lista);
        if (lista.startsWith(u',')) lista.remove(0, 1);
        if (lista.endsWith(u',')) lista.chop(1);
        Campos = lista;
    } else {
        Campos = ListaDeCampos(reg.Campos, QStringLiteral(","));
    }
    // A list of one name has no comma to cut at: that name is the search column.
    const int coma = Campos.indexOf(u',');
    PrimerCampo = coma < 0 ? Campos : Campos.left(coma);
}

}  // namespace

QString RegMascaraConsulta::Clave() const { return vb::Trim(SinRelleno(Tabla)); }

QString RegMascaraConsulta::CondicionLimpia() const { return vb::Trim(SinRelleno(Condicion)); }

QByteArray RegMascaraConsulta::ABytes() const {
    QByteArray bytes;
    bytes.reserve(LargoRegistro);
    bytes += CampoFijo(Titulo, LargoTitulo);
    bytes += CampoFijo(Tabla, LargoTabla);
    bytes += CampoFijo(Campos, LargoCampos);
    bytes += CampoFijo(Condicion, LargoCondicion);
    bytes += "\r\n";
    return bytes;
}

RegMascaraConsulta RegMascaraConsulta::DesdeBytes(const QByteArray& bytes) {
    RegMascaraConsulta reg;
    reg.Titulo = LeeCampo(bytes, 0, LargoTitulo);
    reg.Tabla = LeeCampo(bytes, kOffsetTabla, LargoTabla);
    reg.Campos = LeeCampo(bytes, kOffsetCampos, LargoCampos);
    reg.Condicion = LeeCampo(bytes, kOffsetCondicion, LargoCondicion);
    reg.FinLinea = LeeCampo(bytes, kOffsetFin, 2);
    return reg;
}

namespace ModGlobal {

bool RecorreMascaras(const QString& ruta, const std::function<bool(const RegMascaraConsulta&)>& visita) {
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly)) return false;
    for (int n = 0; n < RegMascaraConsulta::MaximoRegistros; ++n) {
        const QByteArray bytes = file.read(RegMascaraConsulta::LargoRegistro);
        if (bytes.size() < RegMascaraConsulta::LargoRegistro) break;
        if (!visita(RegMascaraConsulta::DesdeBytes(bytes))) break;
    }
    return true;
}

std::optional<RegMascaraConsulta> BuscaMascara(const QString& ruta, const QString& tabla) {
    std::optional<RegMascaraConsulta> hallado;
    const QString buscada = vb::Trim(tabla);
    RecorreMascaras(ruta, [&](const RegMascaraConsulta& reg) {
        if (!IgualSinCaso(reg.Clave(), buscada)) return true;
        hallado = reg;
        return false;
    });
    return hallado;
}

void AgregaMascara(const QString& ruta, const RegMascaraConsulta& registro) {
    QFile file(ruta);
    if (!file.open(QIODevice::ReadWrite))
        throw vb::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta, QStringLiteral("AgregaMascara"));
    const qint64 completos = file.size() / RegMascaraConsulta::LargoRegistro;
    if (completos >= RegMascaraConsulta::MaximoRegistros)
        throw vb::VbError(63, QStringLiteral("Número de registro incorrecto"), QStringLiteral("AgregaMascara"));
    const qint64 inicio = completos * RegMascaraConsulta::LargoRegistro;
    const QByteArray bytes = registro.ABytes();
    // A partial record at the end is overwritten, and nothing of it is left after the new one.
    if (!file.seek(inicio) || file.write(bytes) != bytes.size() || !file.resize(inicio + bytes.size()))
        throw vb::VbError(57, QStringLiteral("Error de E/S en el archivo ") + ruta, QStringLiteral("AgregaMascara"));
}

void CargaMascarasDefault(const QString& ruta) {
    struct Defecto {
        const char* titulo;
        const char* tabla;
        const char* campos;
    };
    static const Defecto kDefectos[] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
    };
    for (const Defecto& d : kDefectos) {
        RegMascaraConsulta reg;
        reg.Titulo = vb::Trim(QString::fromLatin1(d.titulo));
        reg.Tabla = QString::fromLatin1(d.tabla);
        reg.Campos = vb::Trim(QString::fromLatin1(d.campos));
        AgregaMascara(ruta, reg);
    }
}

void CargaMascarasDefault() { CargaMascarasDefault(gConsulta().gRutaMascaraConsultas); }

void ArmaCamposConsulta(const QString& ruta, const QString& Tabla, QString& Campos, QString& PrimerCampo,
                        bool MostrarStockEnConsultas) {
    PrimerCampo.clear();
    if (ExisteArchivo(ruta)) {
        const QString buscada = vb::Trim(Tabla);
        const bool esStock = IgualSinCaso(buscada, QStringLiteral("STK_MA_ARTICULOS"));
        RecorreMascaras(ruta, [&](const RegMascaraConsulta& reg) {
            const QString clave = reg.Clave();
            if (IgualSinCaso(clave, buscada)) {
                ArmaDesdeRegistro(reg, Tabla, Campos, PrimerCampo);
                return false;
            }
            if (esStock && IgualSinCaso(clave, QStringLiteral("V_MA_ARTICULOS"))) {
                ArmaDesdeRegistro(reg, Tabla, Campos, PrimerCampo);
                Campos += MostrarStockEnConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                                  : QStringLiteral(",Deposito");
                return false;
            }
            return true;
        });
    }
    if (vb::Trim(Campos).isEmpty()) Campos = QStringLiteral("*");
}

void ArmaCamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo, bool MostrarStockEnConsultas) {
    QString ruta = gConsulta().gRutaMascaraConsultas;
    if (ruta.isEmpty()) ruta = errorlog::CarpetaPrograma() + NombreArchivoMascaras();
    ArmaCamposConsulta(ruta, Tabla, Campos, PrimerCampo, MostrarStockEnConsultas);
}

}  // namespace ModGlobal
