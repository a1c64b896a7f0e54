// Saving and restoring a window's boxes and geometry in its .PRM file. Failures stop the work
// silently: a save keeps the records already written, a restore keeps what it already set.
#include "common/ModGlobal_ParametrosFormulario.h"
#include "common/FormWalk.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QFile>
#include <QWidget>
#include <optional>

namespace ModGlobal {

namespace {

// The record key of a control: its name, then its index when it is an element of an array.
QString ClaveControl(const QObject* control) {
    // Saving and restoring both build the key here, so element 2 of an array named Caja is "Caja2"
    // in both directions.
    QString clave = formwalk::Name(control);
    if (formwalk::IsArrayElement(control)) clave += QString::number(formwalk::Index(control));
    return clave;
}

// Only the four kinds of box these files keep.
bool EsControlGuardado(const QString& tag) {
    return tag == QLatin1String("TEXTBOX") || tag == QLatin1String("CHECKBOX") ||
           tag == QLatin1String("OPTIONBUTTON") || tag == QLatin1String("COMBOBOX");
}

// The tag decides the cast, and whatever is not one of the first three is taken as a combo box.
// Callers must therefore filter with EsControlGuardado first. A combo is kept as its list
// position, not its text, so it comes back right just when the list has the same order.
QString ValorDe(QObject* control, const QString& tag) {
    if (tag == QLatin1String("TEXTBOX")) return static_cast<ui::TextBox*>(control)->Text();
    if (tag == QLatin1String("CHECKBOX")) return QString::number(static_cast<ui::CheckBox*>(control)->Value());
    if (tag == QLatin1String("OPTIONBUTTON"))
        return formwalk::BooleanText(static_cast<ui::OptionButton*>(control)->Value());
    return QString::number(static_cast<ui::ComboBox*>(control)->ListIndex());
}

// Only these texts read as false; anything else (the empty text too) is true.
bool EsVerdadero(const QString& valor) {
    static const QStringList falsos = {QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                       QStringLiteral("NO"), QStringLiteral("N")};
    // The trim is needed because a value read from a record still carries its filling blanks.
    return !falsos.contains(vb::Trim(valor), Qt::CaseInsensitive);
}

// The inverse of ValorDe, with the same need for a filtered tag. Blanks at either end of a box's
// text do not survive, since they cannot be told from the filling of the record.
void AplicaValor(QObject* control, const QString& tag, const QString& valor) {
    if (tag == QLatin1String("TEXTBOX")) {
        static_cast<ui::TextBox*>(control)->SetText(vb::Trim(valor));
    } else if (tag == QLatin1String("CHECKBOX")) {
        static_cast<ui::CheckBox*>(control)->SetValue(static_cast<int>(vb::Val(valor)));
    } else if (tag == QLatin1String("OPTIONBUTTON")) {
        static_cast<ui::OptionButton*>(control)->SetValue(EsVerdadero(valor));
    } else {
        static_cast<ui::ComboBox*>(control)->SetListIndex(static_cast<int>(vb::Val(valor)));
    }
}

// The file's records, searched from the first each time.
class ArchivoPRM {
public:
    explicit ArchivoPRM(const QByteArray& datos) : datos_(datos) {}

    // Gives the value of the first record whose key matches in any case, still filled to its full
    // width; callers trim it or read its leading number. No match gives nullopt, which differs
    // from a record holding a blank value.
    std::optional<QString> Busca(const QString& clave) const {
        // The integer division leaves out an incomplete last record: 600 bytes hold 2 records. An
        // empty file gives 0, so nothing is found.
        const int cantidad = static_cast<int>(datos_.size() / kLargoRegistroPRM);
        const QString buscada = vb::Trim(clave);
        for (int i = 0; i < cantidad; ++i) {
            // Records are found by position alone, so record 2 starts at byte 562. The CR LF is
            // part of the length and is not checked.
            const QByteArray registro = datos_.mid(qsizetype(i) * kLargoRegistroPRM, kLargoRegistroPRM);
            const QString k = vb::Trim(vb::FromCp1252(registro.left(kLargoClavePRM)));
            if (k.compare(buscada, Qt::CaseInsensitive) == 0)
                return vb::FromCp1252(registro.mid(kLargoClavePRM, kLargoValorPRM));
        }
        return std::nullopt;
    }

private:
    QByteArray datos_;
};

}  // namespace

QString ArchivoParametrosFormulario(const QWidget* Formulario, const QString& Sufijo) {
    const UtilTexto util;
    return util.TerminaCarpeta(UtilSistema().CarpetaTemporal()) + formwalk::Name(Formulario) + Sufijo +
           QStringLiteral(".PRM");
}

QByteArray RegistroPRM(const QString& clave, const QString& valor) {
    // Cut and filled as bytes, so a character without a Windows-1252 byte cannot shift a field.
    auto campo = [](const QString& texto, int ancho) {
        QByteArray bytes = vb::ToCp1252(texto).left(ancho);
        // The cut above keeps this fill count from going negative.
        return bytes + QByteArray(ancho - bytes.size(), ' ');
    };
    // 25 + 254 + 2 bytes make the 281 that the reader steps by and the saves check for. A change
    // of either width must change kLargoRegistroPRM too.
    return campo(clave, kLargoClavePRM) + campo(valor, kLargoValorPRM) + QByteArray("\r\n");
}

void GrabaParametrosFormulario(QWidget* Formulario, const QString& Sufijo) {
    if (Formulario == nullptr) return;
    QFile archivo(ArchivoParametrosFormulario(Formulario, Sufijo));
    // Truncating drops the records of the former save, so controls that no longer exist leave
    // nothing behind.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    try {
        for (QWidget* control : formwalk::Controls(Formulario)) {
            const QString tag = formwalk::TypeTag(control);
            if (!EsControlGuardado(tag)) continue;
            // A short write, for example on a full disk, ends the save, as the records after it
            // would no longer start at a multiple of 281.
            if (archivo.write(RegistroPRM(ClaveControl(control), ValorDe(control, tag))) != kLargoRegistroPRM)
                return;
        }
        // Only the file without suffix carries the geometry; files with a suffix hold just box
        // values.
        if (Sufijo.isEmpty()) {
            const formwalk::Geometry g = formwalk::WindowGeometry(Formulario);
            const std::pair<const char*, long> ventana[] = {
                {"Top", g.Top}, {"Left", g.Left}, {"Width", g.Width}, {"Height", g.Height}};
            for (const auto& [clave, valor] : ventana)
                if (archivo.write(RegistroPRM(QLatin1String(clave), QString::number(valor))) != kLargoRegistroPRM)
                    return;
        }
    } catch (const vb::VbError&) {
    }
}

void InicializaParametrosFormulario(QWidget* Formulario, const QString& Sufijo) {}

void LeeParametrosFormulario(QWidget* Formulario, const QString& Sufijo, const QString& SoloControl) {
    // Runs before the null check, so a body given to this hook must cope with a null window.
    InicializaParametrosFormulario(Formulario, Sufijo);
    if (Formulario == nullptr) return;
    QFile archivo(ArchivoParametrosFormulario(Formulario, Sufijo));
    // Opened without Truncate, so existing records are kept. Write access is asked for as well, so
    // a file that may only be read restores nothing.
    if (!archivo.open(QIODevice::ReadWrite)) return;  // a missing file is created empty
    const ArchivoPRM prm(archivo.readAll());
    // All records are in memory by now, so the file is released before any control changes.
    archivo.close();
    try {
        for (QWidget* control : formwalk::Controls(Formulario)) {
            const QString tag = formwalk::TypeTag(control);
            if (!EsControlGuardado(tag)) continue;
            const QString clave = ClaveControl(control);
            const std::optional<QString> valor = prm.Busca(clave);
            // A control without a record, such as one added since the last save, keeps its present
            // value.
            if (!valor) continue;
            if (!SoloControl.isEmpty() && clave.compare(SoloControl, Qt::CaseInsensitive) != 0) continue;
            AplicaValor(control, tag, *valor);
        }
        if (!Sufijo.isEmpty()) return;
        // Starting from the present geometry means that a missing record leaves that one measure
        // as it is.
        formwalk::Geometry g = formwalk::WindowGeometry(Formulario);
        if (auto v = prm.Busca(QStringLiteral("Top"))) g.Top = static_cast<long>(vb::Val(*v));
        if (auto v = prm.Busca(QStringLiteral("Left"))) g.Left = static_cast<long>(vb::Val(*v));
        // A fixed dialog gets its place back but never a saved size.
        if (formwalk::BorderStyle(Formulario) != formwalk::kBorderFixedDialog) {
            if (auto v = prm.Busca(QStringLiteral("Width"))) g.Width = static_cast<long>(vb::Val(*v));
            if (auto v = prm.Busca(QStringLiteral("Height"))) g.Height = static_cast<long>(vb::Val(*v));
        }
        // The saved place may come from a larger screen or another monitor, so it is adjusted to
        // the present screen before it is applied.
        g = formwalk::KeepOnScreen(g, formwalk::ScreenWidth(Formulario), formwalk::ScreenHeight(Formulario), true);
        formwalk::SetWindowGeometry(Formulario, g);
    } catch (const vb::VbError&) {
    }
}

}  // namespace ModGlobal
