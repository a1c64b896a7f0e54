// Recordsets: rows read in full, positioned with BOF/EOF, fields by name (first of duplicates)
// and by index, and the updatable emulation that writes added and changed rows back to their
// single source table by key.
#include "AdoImpl.h"
#include "Dialect.h"
#include "SqlDates.h"
#include "SqlErrors.h"
#include "SqlNumber.h"
#include "platform/vb/Currency.h"
#include <array>

namespace ado {

using namespace ado::sql;

namespace {
const char* kClosed = "La operación no está permitida si el objeto está cerrado.";
const char* kNoRecord = "BOF o EOF es True, o el registro actual se eliminó. La operación solicitada requiere un registro actual.";
const char* kNotFound = "No se encontró el elemento en la colección que corresponde al nombre o al ordinal solicitado.";
const char* kReadOnly = "El conjunto de registros no admite actualizaciones.";

bool SameValue(const QVariant& a, const QVariant& b) {
    bool na = vb::IsNull(a) || !a.isValid(), nb = vb::IsNull(b) || !b.isValid();
    if (na || nb) return na == nb;
    if (a.typeId() != b.typeId()) return a.toString() == b.toString() && a.typeId() != QMetaType::QDateTime;
    if (a.userType() == qMetaTypeId<vb::Currency>()) return a.value<vb::Currency>() == b.value<vb::Currency>();
    return a == b;
}
}  // namespace

void Recordset::Impl::CheckOpen() const {
    if (!open) throw vb::VbError(adErrObjectClosed, kClosed, "kr_db");
}

void Recordset::Impl::GiveBack() {
    if (lent < 0) return;
    // The row's places were left empty by the lending: a swap moves the values back.
    Row& r = rows[static_cast<size_t>(lent)];
    for (size_t i = 0; i < fields.size(); ++i) r[i].swap(fields[i].Value);
    lent = -1;
}

namespace {
// The fields of the last recordsets closed, by the columns they were made for: a statement read
// again and again (an article by its code) finds its fields made, without a copy of each name
// (each one a reference count in a place of its own in memory). An entry serves only the very
// columns it was made for, while they live; one list for each thread.
struct SpareFields {
    const ColumnsMeta* columns = nullptr;
    std::weak_ptr<const ColumnsMeta> alive;
    std::vector<Field> fields;
};
constexpr size_t kSpareLists = 8;
thread_local std::array<SpareFields, kSpareLists> tSpare;
thread_local size_t tSpareNext = 0;
}  // namespace

Recordset::Impl::~Impl() {
    if (!fieldsMade || !columns || fields.size() != columns->cols.size() || fields.empty()) return;
    for (Field& f : fields) f.Value = vb::Empty();
    SpareFields* into = nullptr;
    for (SpareFields& s : tSpare)
        if (s.columns == columns.get()) into = &s;
    if (!into) {
        into = &tSpare[tSpareNext];
        tSpareNext = (tSpareNext + 1) % kSpareLists;
    }
    into->columns = columns.get();
    into->alive = columns;
    into->fields = std::move(fields);
}

void Recordset::Impl::MakeFields() {
    fieldsMade = true;
    for (SpareFields& s : tSpare) {
        if (s.columns != columns.get() || s.alive.expired()) continue;
        fields = std::move(s.fields);
        s.columns = nullptr;
        s.alive.reset();
        Load();
        return;
    }
    // Made in place: a field is a name shared with the columns, two numbers and an empty value.
    fields.reserve(columns->cols.size());
    for (const ColumnMeta& m : columns->cols) fields.emplace_back(m.name, m.adoType, m.definedSize);
    Load();
}

void Recordset::Impl::Load() {
    if (!fieldsMade) return;
    // Values given back leave their fields Empty already.
    const bool emptied = lent >= 0;
    GiveBack();
    if (!AtRow()) {
        if (!emptied)
            for (auto& f : fields) f.Value = vb::Empty();
        return;
    }
    Row& r = rows[static_cast<size_t>(pos)];
    // The fields are the result's columns, one value of each row per field.
    Q_ASSERT(r.size() >= fields.size());
    if (lockType == adLockReadOnly) {
        // The fields are empty here (new, given back or emptied): a swap lends the values.
        for (size_t i = 0; i < fields.size(); ++i) fields[i].Value.swap(r[i]);
        lent = pos;
        return;
    }
    for (size_t i = 0; i < fields.size(); ++i) fields[i].Value = r[i];
}

QString Recordset::Impl::SourceTable() const {
    QString table;
    for (const auto& c : columns->cols) {
        if (c.baseTable.isEmpty()) return QString();
        if (table.isEmpty()) table = c.baseTable;
        else if (table.compare(c.baseTable, Qt::CaseInsensitive) != 0) return QString();
    }
    return table;
}

RecordsetPtr MakeRecordset(RowSet&& rows, Connection* connection, bool clientCursor) {
    auto rs = std::make_shared<Recordset>();
    Recordset::Impl* d = rs->impl();
    d->open = true;
    d->columns = rows.columns;
    d->rows = std::move(rows.rows);
    d->connection = connection;
    d->clientCursor = clientCursor;
    d->pos = 0;
    return rs;
}

RecordsetPtr Recordset::FromRows(const QStringList& names, const QVector<int>& adoTypes,
                                 const QVector<QVector<vb::Variant>>& rows) {
    // The columns of the last call are taken again when they are the same: a caller that answers
    // one question after another from its rows names the same columns each time.
    thread_local QStringList lastNames;
    thread_local QVector<int> lastTypes;
    thread_local std::shared_ptr<const ColumnsMeta> last;
    if (!last || names != lastNames || adoTypes != lastTypes) {
        auto meta = std::make_shared<ColumnsMeta>();
        meta->cols.reserve(static_cast<size_t>(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            ColumnMeta m;
            m.name = names[i];
            m.typed = true;
            m.adoType = adoTypes.value(i, adVariant);
            meta->cols.push_back(m);
        }
        meta->Index();
        last = std::move(meta);
        lastNames = names;
        lastTypes = adoTypes;
    }
    const std::shared_ptr<const ColumnsMeta> meta = last;
    RowSet set;
    set.columns = meta;
    for (const auto& r : rows) set.rows.emplace_back(r.begin(), r.end());
    for (auto& r : set.rows) r.resize(meta->cols.size());
    return MakeRecordset(std::move(set), nullptr, true);
}

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

void Recordset::Open(const QString& source, Connection& connection, int cursorType, int lockType, long options) {
    if (d->open) throw vb::VbError(adErrObjectOpen, "La operación no está permitida si el objeto está abierto.", "kr_db");
    QString text = source.trimmed();
    bool tableName = !text.isEmpty() && !text.contains(' ') && !text.contains('\n') && !text.contains('\t');
    RecordsetPtr rs = connection.Execute(tableName ? "SELECT * FROM " + text : source, nullptr, options);
    Impl* r = rs->impl();
    if (!r->open) {   // not a query: an empty, closed result
        d->open = false;
        return;
    }
    std::swap(d, rs->d);
    d->cursorType = cursorType;
    d->lockType = lockType;
    // An updatable recordset keeps each row as read beside the fields, which may change.
    if (lockType != adLockReadOnly && d->lent >= 0) {
        d->GiveBack();
        d->Load();
    }
}

RecordsetPtr Recordset::NextRecordset(long* recordsAffected) {
    if (recordsAffected) *recordsAffected = 0;
    RecordsetPtr next = std::move(d->next);
    d->next.reset();
    return next;
}

void Recordset::Close() {
    d->CheckOpen();
    d = std::make_unique<Impl>();
}

int Recordset::State() const { return d->open ? adStateOpen : adStateClosed; }

bool Recordset::EOF_() const {
    d->CheckOpen();
    return d->rows.empty() || d->pos >= static_cast<long>(d->rows.size());
}

bool Recordset::BOF() const {
    d->CheckOpen();
    return d->rows.empty() || d->pos < 0;
}

void Recordset::MoveNext() {
    d->CheckOpen();
    if (d->adding) CancelUpdate();
    if (d->pos >= static_cast<long>(d->rows.size())) throw vb::VbError(adErrNoCurrentRecord, kNoRecord, "kr_db");
    if (d->editing) Update();
    ++d->pos;
    d->Load();
}

void Recordset::MovePrevious() {
    d->CheckOpen();
    if (d->adding) CancelUpdate();
    if (d->pos < 0) throw vb::VbError(adErrNoCurrentRecord, kNoRecord, "kr_db");
    if (d->editing) Update();
    --d->pos;
    d->Load();
}

void Recordset::MoveFirst() {
    d->CheckOpen();
    if (d->adding) CancelUpdate();
    if (d->editing) Update();
    d->pos = 0;
    d->Load();
}

void Recordset::MoveLast() {
    d->CheckOpen();
    if (d->adding) CancelUpdate();
    if (d->editing) Update();
    d->pos = static_cast<long>(d->rows.size()) - 1;
    if (d->rows.empty()) d->pos = 0;
    d->Load();
}

long Recordset::RecordCount() const {
    d->CheckOpen();
    if (!d->clientCursor && d->cursorType == adOpenForwardOnly) return -1;
    return static_cast<long>(d->rows.size());
}

int Recordset::FieldCount() const {
    d->CheckOpen();
    return static_cast<int>(d->columns->cols.size());
}

Field& Recordset::Fields(int index) {
    d->CheckOpen();
    std::vector<Field>& fields = d->FieldList();
    if (index < 0 || index >= static_cast<int>(fields.size())) throw vb::VbError(adErrItemNotFound, kNotFound, "kr_db");
    return fields[static_cast<size_t>(index)];
}

int Recordset::Impl::ColumnNamed(const QString& name) {
    if (namedFor != columns) {
        named.clear();
        namedFor = columns;
    }
    const auto known = named.constFind(name);
    if (known != named.cend()) return *known;
    const auto it = columns->byName.find(name.toUpper());
    const int column = it == columns->byName.end() ? -1 : *it;
    named.insert(name, column);
    return column;
}

Field& Recordset::Fields(const QString& name) {
    d->CheckOpen();
    const int column = d->ColumnNamed(name);
    if (column < 0) throw vb::VbError(adErrItemNotFound, kNotFound, "kr_db");
    return d->FieldList()[static_cast<size_t>(column)];
}

bool Recordset::HasField(const QString& name) const {
    return d->open && d->columns->byName.contains(name.toUpper());
}

vb::Variant Recordset::operator[](const QString& name) {
    Field& f = Fields(name);
    if (!d->adding && !d->AtRow()) throw vb::VbError(adErrNoCurrentRecord, kNoRecord, "kr_db");
    return f.Value;
}

// --- updatable emulation -----------------------------------------------------------------------

void Recordset::AddNew() {
    d->CheckOpen();
    if (d->lockType == adLockReadOnly) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    if (d->adding || d->editing) Update();
    d->adding = true;
    for (auto& f : d->FieldList()) f.Value = vb::Null();
}

void Recordset::SetValue(const QString& name, const vb::Variant& value) {
    Field& f = Fields(name);
    if (d->lockType == adLockReadOnly) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    if (!d->adding && !d->AtRow()) throw vb::VbError(adErrNoCurrentRecord, kNoRecord, "kr_db");
    f.Value = value;
    if (!d->adding) d->editing = true;
}

void Recordset::CancelUpdate() {
    d->CheckOpen();
    d->adding = false;
    d->editing = false;
    d->Load();
}

namespace {
// Value as the engine stores it for a column of the given type.
bool ForColumn(const QVariant& v, const TableColumn* c, QVariant& out) {
    out = v;
    if (vb::IsNull(v) || !v.isValid()) { out = vb::Null(); return true; }
    if (c && c->type.IsDate() && v.typeId() != QMetaType::QDateTime) {
        auto d = ParseSqlDate(v.toString());
        if (!d) return false;
        out = *d;
    }
    return true;
}
// A number for a numeric column as the server stores it there (rounded to the scale, cut to a whole
// number, 1 for any bit but 0); false, with the server's error, when it does not fit.
bool NumberForColumn(QVariant& v, const SqlType& type, NumResult& result) {
    const NumKind to = KindOf(type);
    if (vb::IsNull(v) || !v.isValid() || to == NumKind::Unknown || to == NumKind::Text) return true;
    NumValue in;
    NumKind from = NumKind::Unknown;
    switch (v.typeId()) {
    case QMetaType::Bool: in = NumValue::Of(int64_t(v.toBool() ? 1 : 0)); from = NumKind::Bit; break;
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UChar: case QMetaType::UInt: case QMetaType::Long:
    case QMetaType::LongLong: in = NumValue::Of(int64_t(v.toLongLong())); from = NumKind::BigInt; break;
    case QMetaType::Double: case QMetaType::Float: in = NumValue::Of(v.toDouble()); from = NumKind::Float; break;
    default:
        if (v.userType() == qMetaTypeId<vb::Currency>()) { in = NumValue::Of(v.value<vb::Currency>().ToDouble()); from = NumKind::Money; }
        else { in = NumValue::Of(v.toString()); from = NumKind::Text; }
    }
    result = Convert(in, to, type.precision, type.scale, from);
    if (result.error) return false;
    switch (result.value.type) {
    case NumValue::Integer: v = QVariant(static_cast<qlonglong>(result.value.i)); break;
    case NumValue::Real:
        v = to == NumKind::Money || to == NumKind::SmallMoney ? QVariant::fromValue(vb::Currency::FromDouble(result.value.d))
                                                              : QVariant(result.value.d);
        break;
    default: break;
    }
    return true;
}

// The connection and the single table a change of the current row is written to; a recordset
// over a view, a join or an expression cannot be written.
struct Target {
    Connection::Impl* c;
    QString table;
    TableInfoPtr info;
};
Target WriteTarget(Recordset::Impl& d) {
    Connection::Impl* c = d.connection->impl();
    c->CheckOpen();
    c->errors.Clear();
    QString table = d.SourceTable();
    TableInfoPtr info = table.isEmpty() ? nullptr : c->catalog->Find(table);
    if (!info || info->isView) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    return {c, table, info};
}

}  // namespace

void Recordset::Update() {
    d->CheckOpen();
    // As ADO: a read-only recordset refuses Update whatever was assigned, also a field's value
    // set directly (which would otherwise be lost without a word).
    if (d->lockType == adLockReadOnly) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    d->FieldList();
    if (!d->adding && !d->editing) {
        // A field assigned directly through Fields(...).Value also counts as a change.
        if (!d->AtRow() || d->lent >= 0) return;
        const Row& r = d->rows[static_cast<size_t>(d->pos)];
        bool changed = false;
        for (size_t i = 0; i < d->fields.size(); ++i) if (!SameValue(d->fields[i].Value, r[i])) changed = true;
        if (!changed) return;
        d->editing = true;
    }
    if (d->lockType == adLockReadOnly || !d->connection) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    auto [c, table, info] = WriteTarget(*d);
    c->Changed({table});
    Backend& b = *c->backend;
    const Dialect& dialect = b.Dialecto();
    const QString mark = dialect.Parameter();
    std::vector<vb::Variant> params;
    auto fail241 = [&]() {
        c->AddError(DB_E_CANTCONVERTVALUE, 241, "Conversion failed when converting date and/or time from character string.", "22007");
        c->ThrowFirst(0);
    };
    // A field's value as its column stores it.
    auto stored = [&](const QVariant& value, const TableColumn* tc) {
        QVariant v;
        if (!ForColumn(value, tc, v)) fail241();
        NumResult n;
        if (!NumberForColumn(v, tc->type, n)) {
            c->AddError(HResultFor(n.error), n.error, n.message, "22003");
            c->ThrowFirst(0);
        }
        return v;
    };
    const auto& cols = d->columns->cols;
    if (d->adding) {
        QStringList names, marks;
        for (size_t i = 0; i < d->fields.size(); ++i) {
            const Field& f = d->fields[i];
            if (vb::IsNull(f.Value) || !f.Value.isValid()) continue;
            const TableColumn* tc = info->Find(cols[i].baseColumn);
            if (!tc) continue;
            QVariant v = stored(f.Value, tc);
            names << dialect.QuoteName(tc->name);
            marks << mark;
            params.push_back(v);
        }
        QString sql = names.isEmpty() ? "INSERT INTO " + dialect.QuoteName(info->name) + " DEFAULT VALUES"
                                      : QString("INSERT INTO %1 (%2) VALUES (%3)").arg(dialect.QuoteName(info->name), names.join(", "), marks.join(", "));
        RunResult r = b.Run(sql, params, false);
        if (!r.ok) { c->AddError(r.error); c->ThrowFirst(0); }
        if (info->identity >= 0) { c->session.identity = r.lastRowId; c->session.identityKnown = true; }
        Row row(d->fields.size());
        RunResult back = b.ReadInserted(info->name, r.lastRowId);
        for (size_t i = 0; i < d->fields.size(); ++i) {
            row[i] = d->fields[i].Value;
            if (back.ok && !back.rows.rows.empty()) {
                auto it = back.rows.columns->byName.find(cols[i].baseColumn.toUpper());
                if (it != back.rows.columns->byName.end()) row[i] = back.rows.rows[0][static_cast<size_t>(*it)];
            }
        }
        d->rows.push_back(std::move(row));
        d->pos = static_cast<long>(d->rows.size()) - 1;
        d->adding = false;
        d->Load();
        return;
    }
    // Changed fields of the current row, written by key (or by every original value without one).
    // An edit begins only on a current row (Fields(...).Value or the check above).
    Q_ASSERT(d->AtRow());
    Row& original = d->rows[static_cast<size_t>(d->pos)];
    QStringList sets, where;
    for (size_t i = 0; i < d->fields.size(); ++i) {
        if (SameValue(d->fields[i].Value, original[i])) continue;
        const TableColumn* tc = info->Find(cols[i].baseColumn);
        if (!tc) continue;
        QVariant v = stored(d->fields[i].Value, tc);
        sets << dialect.QuoteName(tc->name) + " = " + mark;
        params.push_back(v);
    }
    if (sets.isEmpty()) { d->editing = false; return; }
    bool hasKey = false;
    for (const auto& col : info->columns) if (col.pk) hasKey = true;
    for (size_t i = 0; i < d->fields.size(); ++i) {
        const TableColumn* tc = info->Find(cols[i].baseColumn);
        if (!tc || (hasKey && !tc->pk) || tc->type.cls == TypeClass::Binary) continue;
        QString q = dialect.QuoteName(tc->name);
        if (vb::IsNull(original[i])) where << q + " IS NULL";
        else {
            where << q + " = " + mark;
            QVariant v;
            ForColumn(original[i], tc, v);
            params.push_back(v);
        }
    }
    QString sql = QString("UPDATE %1 SET %2 WHERE %3").arg(dialect.QuoteName(info->name), sets.join(", "), where.join(" AND "));
    RunResult r = b.Run(sql, params, false);
    if (!r.ok) { c->AddError(r.error); c->ThrowFirst(0); }
    if (r.changes == 0) {
        c->AddError(DB_E_ERRORSINCOMMAND, 0, "No se encontró la fila para actualizar: otro usuario la cambió o la borró.", "HY000");
        c->ThrowFirst(0);
    }
    for (size_t i = 0; i < d->fields.size(); ++i) original[i] = d->fields[i].Value;
    d->editing = false;
}

void Recordset::Delete() {
    d->CheckOpen();
    d->FieldList();
    if (d->lockType == adLockReadOnly || !d->connection) throw vb::VbError(adErrIllegalOperation, kReadOnly, "kr_db");
    if (!d->AtRow()) throw vb::VbError(adErrNoCurrentRecord, kNoRecord, "kr_db");
    auto [c, table, info] = WriteTarget(*d);
    c->Changed({table});
    Backend& b = *c->backend;
    const Dialect& dialect = b.Dialecto();
    const auto& cols = d->columns->cols;
    const Row& original = d->rows[static_cast<size_t>(d->pos)];
    bool hasKey = false;
    for (const auto& col : info->columns) if (col.pk) hasKey = true;
    QStringList where;
    std::vector<vb::Variant> params;
    for (size_t i = 0; i < d->fields.size(); ++i) {
        const TableColumn* tc = info->Find(cols[i].baseColumn);
        if (!tc || (hasKey && !tc->pk) || tc->type.cls == TypeClass::Binary) continue;
        QString q = dialect.QuoteName(tc->name);
        if (vb::IsNull(original[i])) where << q + " IS NULL";
        else { where << q + " = " + dialect.Parameter(); QVariant v; ForColumn(original[i], tc, v); params.push_back(v); }
    }
    RunResult r = b.Run(QString("DELETE FROM %1 WHERE %2").arg(dialect.QuoteName(info->name), where.join(" AND ")), params, false);
    if (!r.ok) { c->AddError(r.error); c->ThrowFirst(0); }
    d->rows.erase(d->rows.begin() + d->pos);
    d->editing = false;
    d->Load();
}

}  // namespace ado
