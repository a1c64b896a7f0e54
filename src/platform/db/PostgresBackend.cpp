// The PostgreSQL engine over libpq: the dialect members (lower-case quoted names, ICU collations
// for text rules, SQL Server types as domains), the session's helper functions, statements run
// one by one under a savepoint inside transactions, value reading by type and SQLSTATE mapping.
#include "Backend.h"
#include "Dialect.h"
#include "Ado.h"
#include "SqlDates.h"
#include "SqlErrors.h"
#include "SqlNumber.h"
#include "SqlTokenizer.h"
#include "platform/vb/Currency.h"
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <unordered_map>

namespace ado::sql {

const char* const kFoldedPrefix = "kr_fold_";

namespace {

// Objects each database needs; created once, the function named kSetupDone marks them done (a
// new name whenever they change, so that older databases get them again).
const char* const kSetupDone = "kr_setup_11";
const char* kSetup[] = {
    "CREATE COLLATION IF NOT EXISTS kr_ci (provider = icu, locale = 'es-u-ks-level2', deterministic = false)",
    "CREATE COLLATION IF NOT EXISTS kr_ai (provider = icu, locale = 'und-u-ks-level1', deterministic = false)",
    "DO $$ BEGIN CREATE DOMAIN kr_money AS numeric(19,4); EXCEPTION WHEN duplicate_object THEN NULL; END $$",
    "DO $$ BEGIN CREATE DOMAIN kr_bit AS smallint; EXCEPTION WHEN duplicate_object THEN NULL; END $$",
    "DO $$ BEGIN CREATE DOMAIN kr_tinyint AS smallint; EXCEPTION WHEN duplicate_object THEN NULL; END $$",
    // National long text, told apart from text by its field type.
    "DO $$ BEGIN CREATE DOMAIN kr_ntext AS text; EXCEPTION WHEN duplicate_object THEN NULL; END $$",
    "CREATE OR REPLACE FUNCTION kr_len(text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT length(rtrim($1, ' ')) $$",
    // Text values travel as bpchar, whose trailing blanks a cast to text drops: the text
    // functions take bpchar and read it through concat(), which keeps them, and answer bpchar,
    // which compares without them as the server compares.
    "CREATE OR REPLACE FUNCTION kr_cat(VARIADIC bpchar[]) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT CASE WHEN array_position($1, NULL) IS NULL THEN array_to_string($1, '')::bpchar END $$",
    "CREATE OR REPLACE FUNCTION kr_pad(bpchar, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT rpad(concat($1), greatest($2, 0))::bpchar $$",
    // A text column cut to a width (CONVERT to a shorter text). Neither STRICT nor IMMUTABLE (concat
    // is stable): so the planner writes its body into the statement instead of calling it per row.
    "CREATE OR REPLACE FUNCTION kr_cut(bpchar, integer) RETURNS bpchar LANGUAGE sql STABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN NULL ELSE left(concat($1), $2)::bpchar END $$",
    "CREATE OR REPLACE FUNCTION kr_left(bpchar, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT left(concat($1), greatest($2, 0))::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_right(bpchar, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT right(concat($1), greatest($2, 0))::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_substring(bpchar, integer, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT substr(concat($1), $2, greatest($3, 0))::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_reverse(bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT reverse(concat($1))::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_replicate(bpchar, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT CASE WHEN $2 >= 0 THEN repeat(concat($1), least($2, 8000))::bpchar END $$",
    "CREATE OR REPLACE FUNCTION kr_upper(bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT upper(concat($1) COLLATE kr_ci)::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_lower(bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT lower(concat($1) COLLATE kr_ci)::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_datalength(bpchar) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT length(concat($1)) $$",
    "CREATE OR REPLACE FUNCTION kr_datalength(bytea) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS "
    "$$ SELECT octet_length($1) $$",
    // STUFF: NULL for a start outside the text or a negative length; a NULL insert deletes.
    "CREATE OR REPLACE FUNCTION kr_stuff(bpchar, integer, integer, bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $2 >= 1 AND $2 <= length(concat($1)) AND $3 >= 0 THEN "
    "(left(concat($1), $2 - 1) || concat($4) || substr(concat($1), $2 + $3))::bpchar END $$",
    // CHARINDEX and REPLACE find text without regard to case, as the collation does.
    "CREATE OR REPLACE FUNCTION kr_charindex(bpchar, bpchar, integer DEFAULT 1) RETURNS integer LANGUAGE sql "
    "IMMUTABLE STRICT AS $$ SELECT CASE WHEN concat($1) = '' THEN 0 ELSE COALESCE(NULLIF(strpos("
    "lower(substr(concat($2), greatest($3, 1)) COLLATE kr_ci) COLLATE \"C\", lower(concat($1) COLLATE kr_ci) "
    "COLLATE \"C\"), 0) + greatest($3, 1) - 1, 0) END $$",
    R"SQL(CREATE OR REPLACE FUNCTION kr_replace(bpchar, bpchar, bpchar) RETURNS bpchar LANGUAGE plpgsql IMMUTABLE STRICT AS $$
    DECLARE
        s text COLLATE "C" := concat($1); f text COLLATE "C" := concat($2);
        ls text COLLATE "C" := lower(concat($1) COLLATE kr_ci); lf text COLLATE "C" := lower(concat($2) COLLATE kr_ci);
        r text COLLATE "C" := ''; p integer;
    BEGIN
        IF f = '' OR length(ls) <> length(s) OR length(lf) <> length(f) THEN
            RETURN CASE WHEN f = '' THEN $1 ELSE replace(s, f, concat($3))::bpchar END;
        END IF;
        LOOP
            p := strpos(ls, lf);
            EXIT WHEN p = 0;
            r := r || left(s, p - 1) || concat($3);
            s := substr(s, p + length(f));
            ls := substr(ls, p + length(f));
        END LOOP;
        RETURN (r || s)::bpchar;
    END $$)SQL",
    // The transaction's start time, the same all through it: the layer reads it with BEGIN and
    // answers a GETDATE alone in the transaction from there (ClockAlone).
    "CREATE OR REPLACE FUNCTION kr_getdate() RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT localtimestamp(3) $$",
    "CREATE OR REPLACE FUNCTION kr_space(integer) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 >= 0 THEN repeat(' ', least($1, 8000)) END $$",
    "CREATE OR REPLACE FUNCTION kr_percentrows(bigint, numeric) RETURNS bigint LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT ceil($1 * $2 / 100.0)::bigint $$",
    // A text compared with a number, read as the number's kind (0 int, 1 decimal, 2 money, 3 float)
    // with the server's error when it is none; SQLSTATE "K" + the native number carries it.
    R"SQL(CREATE OR REPLACE FUNCTION kr_tonum(bpchar, integer) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE s text COLLATE "C" := btrim(concat($1) COLLATE "C");
    BEGIN
        IF $1 IS NULL THEN RETURN NULL; END IF;
        IF $2 = 2 THEN
            IF left(s, 1) = '$' THEN s := btrim(substr(s, 2)); END IF;
            s := replace(s, ',', '');
        END IF;
        IF s = '' AND $2 <> 1 THEN RETURN 0; END IF;
        IF $2 = 0 THEN
            IF s ~ '^[+-]?[0-9]+$' THEN RETURN s::numeric; END IF;
            RAISE EXCEPTION USING ERRCODE = 'K0245',
                MESSAGE = format('Conversion failed when converting the varchar value ''%s'' to data type int.', concat($1));
        END IF;
        IF $2 = 3 THEN
            BEGIN
                RETURN s::double precision::numeric;
            EXCEPTION WHEN others THEN
                RAISE EXCEPTION USING ERRCODE = 'K8114', MESSAGE = 'Error converting data type varchar to float.';
            END;
        END IF;
        IF s ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN RETURN s::numeric; END IF;
        IF $2 = 2 THEN
            RAISE EXCEPTION USING ERRCODE = 'K0235',
                MESSAGE = 'Cannot convert a char value to money. The char value has incorrect syntax.';
        END IF;
        RAISE EXCEPTION USING ERRCODE = 'K8114', MESSAGE = 'Error converting data type varchar to numeric.';
    END $$)SQL",
    "CREATE OR REPLACE FUNCTION kr_tonum(numeric, integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$",
    "CREATE OR REPLACE FUNCTION kr_setup_1() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$",
    // Dates as SQL Server reads them: a blank text is 1 January 1900, a short number a count of days from it.
    "CREATE OR REPLACE FUNCTION kr_date(timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$",
    "CREATE OR REPLACE FUNCTION kr_date(numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (timestamp '1900-01-01' + $1 * interval '1 day')::timestamp(3) $$",
    // Date arithmetic: a date as its days from 1900-01-01 (with the day's fraction), and back.
    "CREATE OR REPLACE FUNCTION kr_days(timestamp) RETURNS double precision LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT extract(epoch FROM $1 - timestamp '1900-01-01')::double precision / 86400 $$",
    R"SQL(CREATE OR REPLACE FUNCTION kr_fromdays(double precision) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE d timestamp := (timestamp '1900-01-01' + round($1 * 86400000) * interval '1 millisecond')::timestamp(3);
    BEGIN
        IF d < timestamp '1753-01-01' OR d >= timestamp '10000-01-01' THEN
            RAISE EXCEPTION USING ERRCODE = 'K8115',
                MESSAGE = 'Arithmetic overflow error converting expression to data type datetime.';
        END IF;
        RETURN d;
    END $$)SQL",
    // Two-digit years as the server reads them, whatever the engine's own rule: 00-49 are 20xx,
    // 50-99 19xx (dd/mm/yy and yymmdd).
    R"SQL(CREATE OR REPLACE FUNCTION kr_date(text) RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
    DECLARE s text COLLATE "C" := btrim($1); m text[];
    BEGIN
        IF s IS NULL THEN RETURN NULL; END IF;
        IF s = '' THEN RETURN timestamp '1900-01-01'; END IF;
        IF s ~ '^-?[0-9]{1,5}(\.[0-9]*)?$' THEN RETURN kr_date(s::numeric); END IF;
        m := regexp_match(s, '^([0-9]{1,2}[-/.][0-9]{1,2}[-/.])([0-9]{2})([ T].*)?$');
        IF m IS NOT NULL THEN
            s := m[1] || (CASE WHEN m[2]::integer < 50 THEN 2000 ELSE 1900 END + m[2]::integer) || COALESCE(m[3], '');
        END IF;
        m := regexp_match(s, '^([0-9]{2})([0-9]{4})([ T].*)?$');
        IF m IS NOT NULL THEN
            s := (CASE WHEN m[1]::integer < 50 THEN 2000 ELSE 1900 END + m[1]::integer) || m[2] || COALESCE(m[3], '');
        END IF;
        RETURN s::timestamp(3);
    END $$)SQL",
    "CREATE OR REPLACE FUNCTION kr_dateadd_ts(text, numeric, timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (CASE $1 WHEN 'yyyy' THEN $3 + trunc($2) * interval '12 months' "
    "WHEN 'q' THEN $3 + trunc($2) * interval '3 months' WHEN 'm' THEN $3 + trunc($2) * interval '1 month' "
    "WHEN 'ww' THEN $3 + trunc($2) * interval '7 days' WHEN 'h' THEN $3 + trunc($2) * interval '1 hour' "
    "WHEN 'n' THEN $3 + trunc($2) * interval '1 minute' WHEN 's' THEN $3 + trunc($2) * interval '1 second' "
    "WHEN 'ms' THEN $3 + trunc($2) * interval '1 millisecond' ELSE $3 + trunc($2) * interval '1 day' END)::timestamp(3) $$",
    "CREATE OR REPLACE FUNCTION kr_datediff_ts(text, timestamp, timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (CASE $1 "
    "WHEN 'yyyy' THEN extract(year FROM $3) - extract(year FROM $2) "
    "WHEN 'q' THEN extract(year FROM $3) * 4 + extract(quarter FROM $3) - extract(year FROM $2) * 4 - extract(quarter FROM $2) "
    "WHEN 'm' THEN extract(year FROM $3) * 12 + extract(month FROM $3) - extract(year FROM $2) * 12 - extract(month FROM $2) "
    "WHEN 'w' THEN ($3::date - $2::date) / 7 "
    "WHEN 'ww' THEN floor(($3::date - date '1899-12-30' + 6) / 7.0) - floor(($2::date - date '1899-12-30' + 6) / 7.0) "
    "WHEN 'h' THEN floor(floor(extract(epoch FROM $3)) / 3600) - floor(floor(extract(epoch FROM $2)) / 3600) "
    "WHEN 'n' THEN floor(floor(extract(epoch FROM $3)) / 60) - floor(floor(extract(epoch FROM $2)) / 60) "
    "WHEN 's' THEN floor(extract(epoch FROM $3)) - floor(extract(epoch FROM $2)) "
    "WHEN 'ms' THEN round((extract(epoch FROM $3) - extract(epoch FROM $2)) * 1000) "
    "ELSE $3::date - $2::date END)::bigint $$",
    "CREATE OR REPLACE FUNCTION kr_datepart_ts(text, timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (CASE $1 WHEN 'yyyy' THEN extract(year FROM $2) WHEN 'q' THEN extract(quarter FROM $2) "
    "WHEN 'm' THEN extract(month FROM $2) WHEN 'y' THEN extract(doy FROM $2) WHEN 'd' THEN extract(day FROM $2) "
    "WHEN 'w' THEN extract(dow FROM $2) + 1 "
    "WHEN 'ww' THEN floor(($2::date - date '1899-12-30' + 6) / 7.0) "
    "- floor((date_trunc('year', $2)::date - date '1899-12-30' + 6) / 7.0) + 1 "
    "WHEN 'h' THEN extract(hour FROM $2) WHEN 'n' THEN extract(minute FROM $2) "
    "WHEN 's' THEN floor(extract(second FROM $2)) WHEN 'ms' THEN floor(extract(milliseconds FROM $2)) - floor(extract(second FROM $2)) * 1000 "
    "END)::integer $$",
    // Text forms of a value, by CONVERT style.
    "CREATE OR REPLACE FUNCTION kr_totext(timestamp, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $3 > 0 THEN left(s, $3) ELSE s END FROM (SELECT CASE $2 "
    "WHEN 1 THEN to_char($1, 'MM/DD/YY') WHEN 101 THEN to_char($1, 'MM/DD/YYYY') "
    "WHEN 3 THEN to_char($1, 'DD/MM/YY') WHEN 103 THEN to_char($1, 'DD/MM/YYYY') "
    "WHEN 4 THEN to_char($1, 'DD.MM.YY') WHEN 104 THEN to_char($1, 'DD.MM.YYYY') "
    "WHEN 5 THEN to_char($1, 'DD-MM-YY') WHEN 105 THEN to_char($1, 'DD-MM-YYYY') "
    "WHEN 8 THEN to_char($1, 'HH24:MI:SS') WHEN 108 THEN to_char($1, 'HH24:MI:SS') "
    "WHEN 12 THEN to_char($1, 'YYMMDD') WHEN 112 THEN to_char($1, 'YYYYMMDD') WHEN 23 THEN to_char($1, 'YYYY-MM-DD') "
    "WHEN 20 THEN to_char($1, 'YYYY-MM-DD HH24:MI:SS') WHEN 120 THEN to_char($1, 'YYYY-MM-DD HH24:MI:SS') "
    "WHEN 21 THEN to_char($1, 'YYYY-MM-DD HH24:MI:SS.MS') WHEN 121 THEN to_char($1, 'YYYY-MM-DD HH24:MI:SS.MS') "
    "WHEN 126 THEN to_char($1, 'YYYY-MM-DD\"T\"HH24:MI:SS.MS') "
    "ELSE to_char($1, 'Mon ') || lpad(extract(day FROM $1)::text, 2) || ' ' || extract(year FROM $1) || ' ' "
    "|| lpad(to_char($1, 'FMHH12'), 2) || ':' || to_char($1, 'MIAM') END AS s) v $$",
    "CREATE OR REPLACE FUNCTION kr_totext(bpchar, integer, integer) RETURNS bpchar LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (CASE WHEN $3 > 0 THEN left(s, $3) ELSE s END)::bpchar FROM (SELECT CASE "
    "WHEN concat($1) COLLATE \"C\" ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}$' "
    "THEN kr_totext(concat($1)::timestamp, $2, 0) ELSE concat($1) END AS s) v $$",
    "CREATE OR REPLACE FUNCTION kr_totext(numeric, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $3 > 0 THEN left(trim_scale($1)::text, $3) ELSE trim_scale($1)::text END $$",
    "CREATE OR REPLACE FUNCTION kr_totext(double precision, integer, integer) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $3 > 0 THEN left($1::text, $3) ELSE $1::text END $$",
    "CREATE OR REPLACE FUNCTION kr_todate(timestamp, integer) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$",
    "CREATE OR REPLACE FUNCTION kr_todate(numeric, integer) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT kr_date($1) $$",
    "CREATE OR REPLACE FUNCTION kr_todate(text, integer) RETURNS timestamp LANGUAGE sql STABLE AS "
    "$$ SELECT CASE WHEN $2 IN (1, 101) THEN kr_date(split_part(btrim($1), '/', 2) || '/' || split_part(btrim($1), '/', 1) "
    "|| '/' || split_part(btrim($1), '/', 3)) ELSE kr_date($1) END $$",
    "CREATE OR REPLACE FUNCTION kr_isnumeric(text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 ~ '^\\s*\\$?\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$' THEN 1 ELSE 0 END $$",
    "CREATE OR REPLACE FUNCTION kr_isnumeric(numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN 0 ELSE 1 END $$",
    "CREATE OR REPLACE FUNCTION kr_isnumeric(double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN 0 ELSE 1 END $$",
    "CREATE OR REPLACE FUNCTION kr_isnumeric(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 0 $$",
    "CREATE OR REPLACE FUNCTION kr_isdate(text) RETURNS integer LANGUAGE plpgsql STABLE AS $$ BEGIN "
    "IF $1 IS NULL OR btrim($1) !~ '^([0-9]{8}|[0-9]{6}|[0-9]{1,4}([-/.])[0-9]{1,4}\\2[0-9]{1,4})([ T].*)?$' THEN RETURN 0; END IF; "
    "PERFORM kr_date($1); RETURN 1; EXCEPTION WHEN others THEN RETURN 0; END $$",
    "CREATE OR REPLACE FUNCTION kr_isdate(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN 0 ELSE 1 END $$",
    "CREATE OR REPLACE FUNCTION kr_isdate(numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 0 $$",
    // LTRIM and RTRIM take a number as its text, as the server converts it; NULL stays NULL.
    "CREATE OR REPLACE FUNCTION kr_ltrim(bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NOT NULL THEN ltrim(concat($1), ' ') END::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_ltrim(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text $$",
    "CREATE OR REPLACE FUNCTION kr_ltrim(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text $$",
    "CREATE OR REPLACE FUNCTION kr_rtrim(bpchar) RETURNS bpchar LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NOT NULL THEN rtrim(concat($1), ' ') END::bpchar $$",
    "CREATE OR REPLACE FUNCTION kr_rtrim(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text $$",
    "CREATE OR REPLACE FUNCTION kr_rtrim(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1::text $$",
    // The identity this session gave last, or NULL when it gave none.
    R"SQL(CREATE OR REPLACE FUNCTION kr_lastval() RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
    BEGIN RETURN lastval(); EXCEPTION WHEN object_not_in_prerequisite_state THEN RETURN NULL; END $$)SQL",
    // A text without its accents (Ñ becomes N), for LIKE under an accent-insensitive collation.
    R"SQL(CREATE OR REPLACE FUNCTION kr_unaccent(text) RETURNS text LANGUAGE sql IMMUTABLE AS
    $$ SELECT regexp_replace(normalize($1, NFD) COLLATE "C", '[\u0300-\u036f]', '', 'g') $$)SQL",
    // STR(number, length, decimals): right-aligned in length, all "*" when it does not fit.
    R"SQL(CREATE OR REPLACE FUNCTION kr_str(numeric, integer DEFAULT 10, integer DEFAULT 0) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN length(s) > $2 THEN repeat('*', greatest($2, 0)) ELSE lpad(s, $2) END
    FROM (SELECT round($1, least(greatest($3, 0), 16))::text AS s) v $$)SQL",
    R"SQL(CREATE OR REPLACE FUNCTION kr_str(double precision, integer DEFAULT 10, integer DEFAULT 0) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$ SELECT kr_str($1::numeric, $2, $3) $$)SQL",
    // Money and tinyint in their ranges, as the server keeps them.
    R"SQL(DO $$ BEGIN ALTER DOMAIN kr_money ADD CONSTRAINT kr_money_range
        CHECK (VALUE BETWEEN -922337203685477.5808 AND 922337203685477.5807);
        EXCEPTION WHEN duplicate_object THEN NULL; END $$)SQL",
    R"SQL(DO $$ BEGIN ALTER DOMAIN kr_tinyint ADD CONSTRAINT kr_tinyint_range CHECK (VALUE BETWEEN 0 AND 255);
        EXCEPTION WHEN duplicate_object THEN NULL; END $$)SQL",
    // A value as a whole number of a type in [lo, hi]: cut towards zero, with the server's
    // overflow errors (SQLSTATE "K" + the native number).
    R"SQL(CREATE OR REPLACE FUNCTION kr_toint(x numeric, lo numeric, hi numeric, target text, source text)
    RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE t numeric := trunc(x);
    BEGIN
        IF t IS NULL OR (t >= lo AND t <= hi) THEN RETURN t; END IF;
        IF source IN ('bit', 'tinyint', 'smallint', 'int', 'bigint', 'expression') AND target IN ('tinyint', 'smallint') THEN
            RAISE EXCEPTION USING ERRCODE = 'K0220',
                MESSAGE = format('Arithmetic overflow error for data type %s, value = %s.', target, t);
        END IF;
        RAISE EXCEPTION USING ERRCODE = 'K8115',
            MESSAGE = format('Arithmetic overflow error converting %s to data type %s.', source, target);
    END $$)SQL",
    R"SQL(CREATE OR REPLACE FUNCTION kr_toint(x double precision, lo numeric, hi numeric, target text, source text)
    RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
    BEGIN
        IF x IS NULL OR (x::text NOT IN ('Infinity', '-Infinity', 'NaN') AND trunc(x) >= lo AND trunc(x) <= hi) THEN
            RETURN trunc(x);
        END IF;
        RAISE EXCEPTION USING ERRCODE = 'K0232',
            MESSAGE = format('Arithmetic overflow error for type %s, value = %s.', target, to_char(x, 'FM99999999999999999999999990.000000'));
    END $$)SQL",
    R"SQL(CREATE OR REPLACE FUNCTION kr_toint(x text, lo numeric, hi numeric, target text, source text)
    RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE s text COLLATE "C" := btrim(x COLLATE "C"); v numeric;
    BEGIN
        IF s IS NULL THEN RETURN NULL; END IF;
        IF s = '' THEN RETURN 0; END IF;
        IF s !~ '^[+-]?[0-9]+$' THEN
            RAISE EXCEPTION USING ERRCODE = 'K0245',
                MESSAGE = format('Conversion failed when converting the varchar value ''%s'' to data type %s.', x, target);
        END IF;
        v := s::numeric;
        IF v < lo OR v > hi THEN
            RAISE EXCEPTION USING ERRCODE = CASE WHEN target IN ('int', 'bigint') THEN 'K0248' ELSE 'K0244' END,
                MESSAGE = format('The conversion of the varchar value ''%s'' overflowed an %s column. Use a larger integer column.', x, target);
        END IF;
        RETURN v;
    END $$)SQL",
    // bit: 1 for any number but 0; a text "true"/"false" or a whole number.
    "CREATE OR REPLACE FUNCTION kr_tobit(numeric) RETURNS smallint LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN NULL WHEN $1 <> 0 THEN 1 ELSE 0 END::smallint $$",
    "CREATE OR REPLACE FUNCTION kr_tobit(double precision) RETURNS smallint LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $1 IS NULL THEN NULL WHEN $1 <> 0 THEN 1 ELSE 0 END::smallint $$",
    "CREATE OR REPLACE FUNCTION kr_tobit(text) RETURNS smallint LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN lower(btrim($1)) = 'true' THEN 1 WHEN lower(btrim($1)) = 'false' THEN 0 "
    "ELSE kr_tobit(kr_toint($1, -9223372036854775808, 9223372036854775807, 'bit', 'varchar')::numeric) END::smallint $$",
    // CONVERT(varchar(length), number, style): whole numbers, money in two decimals (style 1 with
    // thousands separators, 2 and 126 in four), numeric in its scale; too long is "*" for whole
    // numbers and an error for the others.
    R"SQL(CREATE OR REPLACE FUNCTION kr_numtext(x numeric, kind integer, scale integer, style integer, len integer, pad boolean)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE s text;
    BEGIN
        IF x IS NULL THEN RETURN NULL; END IF;
        IF kind BETWEEN 1 AND 5 THEN s := trunc(x)::text;
        ELSIF kind IN (6, 7) THEN
            s := CASE WHEN style = 1 THEN to_char(round(x, 2), 'FM999,999,999,999,990.00')
                      WHEN style IN (2, 126) THEN round(x, 4)::text ELSE round(x, 2)::text END;
        ELSE s := round(x, scale)::text;
        END IF;
        IF len > 0 AND length(s) > len THEN
            IF kind BETWEEN 1 AND 5 THEN s := '*';
            ELSIF kind IN (6, 7) THEN
                RAISE EXCEPTION USING ERRCODE = 'K0234',
                    MESSAGE = 'There is insufficient result space to convert a money value to varchar.';
            ELSE
                RAISE EXCEPTION USING ERRCODE = 'K8115', MESSAGE = 'Arithmetic overflow error converting numeric to data type varchar.';
            END IF;
        END IF;
        RETURN CASE WHEN pad AND len > 0 THEN rpad(s, len) ELSE s END;
    END $$)SQL",
    // float in at most six significant digits, the exponent in three: 1.23457e+006.
    R"SQL(CREATE OR REPLACE FUNCTION kr_numtext(x double precision, kind integer, scale integer, style integer, len integer, pad boolean)
    RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE s text; e integer; m text;
    BEGIN
        IF x IS NULL THEN RETURN NULL; END IF;
        IF x = 0 THEN s := '0';
        ELSE
            s := to_char(x, '9.99999EEEE');
            m := btrim(split_part(s, 'e', 1));
            e := split_part(s, 'e', 2)::integer;
            IF e < -4 OR e >= 6 THEN
                m := rtrim(rtrim(m, '0'), '.');
                s := m || 'e' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 3, '0');
            ELSE
                s := trim_scale(round(x::numeric, 5 - e))::text;
            END IF;
        END IF;
        IF len > 0 AND length(s) > len THEN
            RAISE EXCEPTION USING ERRCODE = 'K8115', MESSAGE = 'Arithmetic overflow error converting float to data type varchar.';
        END IF;
        RETURN CASE WHEN pad AND len > 0 THEN rpad(s, len) ELSE s END;
    END $$)SQL",
    // The smallest text above every text that starts with the given one (in the "C" collation):
    // its last character's successor; NULL for an empty text.
    R"SQL(CREATE OR REPLACE FUNCTION kr_likeend(s text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE t text := rtrim(s, chr(1114111)); c integer;
    BEGIN
        IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
        c := ascii(right(t, 1)) + 1;
        IF c = 55296 THEN c := 57344; END IF;
        RETURN left(t, -1) || chr(c);
    END $$)SQL",
    // A LIKE pattern as a regular expression over lower-case text: % and _, [..] and [^..] sets
    // whose ranges follow the Spanish letter order (accented letters after their base letter, ñ
    // after n), and the ESCAPE character. An unclosed "[" is an ordinary character. Anchored at
    // both ends, except where the pattern begins or ends with %: there the engine's unanchored
    // search matches the same texts without walking a ".*" from every place (a third cheaper a
    // row for a search by part).
    R"SQL(CREATE OR REPLACE FUNCTION kr_likere(p text, e text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
    DECLARE
        alphabet constant text := '0123456789aáàâäãåbcçdeéèêëfghiíìîïjklmnñoóòôöõpqrstuúùûüvwxyýÿz';
        r text := '^'; n integer := length(p); i integer := 1; j integer; k integer;
        c text; lo text; hi text; a integer; b integer; cls text; neg boolean;
        esc constant text := lower(e);
        opens boolean := false; closes boolean := false;   -- a % first, a % last
    BEGIN
        IF p IS NULL THEN RETURN NULL; END IF;
        WHILE i <= n LOOP
            c := substr(p, i, 1);
            closes := false;
            IF esc IS NOT NULL AND c = esc AND i < n THEN
                r := r || regexp_replace(substr(p, i + 1, 1), '([][\\^$.|?*+(){}-])', '\\\1');
                i := i + 2;
                CONTINUE;
            END IF;
            IF c = '%' THEN
                r := r || '.*';
                opens := opens OR i = 1;
                closes := true;
            ELSIF c = '_' THEN
                r := r || '.';
            ELSIF c = '[' THEN
                j := i + 1;
                IF j <= n AND substr(p, j, 1) = '^' THEN j := j + 1; END IF;
                IF j <= n AND substr(p, j, 1) = ']' THEN j := j + 1; END IF;
                WHILE j <= n AND substr(p, j, 1) <> ']' LOOP j := j + 1; END LOOP;
                IF j > n THEN
                    r := r || '\[';
                ELSE
                    k := i + 1; cls := ''; neg := false;
                    IF substr(p, k, 1) = '^' THEN neg := true; k := k + 1; END IF;
                    WHILE k < j LOOP
                        lo := substr(p, k, 1);
                        IF k + 2 < j AND substr(p, k + 1, 1) = '-' THEN
                            hi := substr(p, k + 2, 1);
                            a := strpos(alphabet, lo); b := strpos(alphabet, hi);
                            IF a > 0 AND b > 0 THEN
                                IF a <= b THEN cls := cls || substr(alphabet, a, b - a + 1); END IF;
                            ELSIF lo <= hi THEN
                                cls := cls || regexp_replace(lo, '([]\[\\^-])', '\\\1') || '-'
                                    || regexp_replace(hi, '([]\[\\^-])', '\\\1');
                            END IF;
                            k := k + 3;
                        ELSE
                            cls := cls || regexp_replace(lo, '([]\[\\^-])', '\\\1');
                            k := k + 1;
                        END IF;
                    END LOOP;
                    IF cls = '' THEN
                        r := r || CASE WHEN neg THEN '.' ELSE '(?=a)(?=b)' END;
                    ELSE
                        r := r || CASE WHEN neg THEN '[^' ELSE '[' END || cls || ']';
                    END IF;
                    i := j;
                END IF;
            ELSE
                r := r || regexp_replace(c, '([][\\^$.|?*+(){}-])', '\\\1');
            END IF;
            i := i + 1;
        END LOOP;
        -- The value's trailing blanks do not count; a closing ".*" takes them and the rest.
        r := CASE WHEN closes THEN left(r, -2) ELSE r || ' *$' END;
        RETURN CASE WHEN opens THEN substr(r, 4) ELSE r END;
    END $$)SQL",
};

// Signatures an older setup made that the bpchar ones replace; kept when something depends on them.
const char* kRetired[] = {"kr_tonum(text, integer)", "kr_charindex(text, text)", "kr_charindex(text, text, integer)", "kr_totext(text, integer, integer)",
                          "kr_ltrim(text)", "kr_rtrim(text)"};

// The date functions take a date as a timestamp, a text or a number of days in any mix.
QStringList DateFunctionOverloads() {
    QStringList out;
    const QStringList types = {"timestamp", "text", "numeric"};
    for (const QString& a : types) {
        out << QString("CREATE OR REPLACE FUNCTION kr_dateadd(text, numeric, %1) RETURNS timestamp LANGUAGE sql STABLE AS "
                       "$$ SELECT kr_dateadd_ts($1, $2, kr_date($3)) $$").arg(a)
            << QString("CREATE OR REPLACE FUNCTION kr_datepart(text, %1) RETURNS integer LANGUAGE sql STABLE AS "
                       "$$ SELECT kr_datepart_ts($1, kr_date($2)) $$").arg(a);
        for (const QString& b : types)
            out << QString("CREATE OR REPLACE FUNCTION kr_datediff(text, %1, %2) RETURNS bigint LANGUAGE sql STABLE AS "
                           "$$ SELECT kr_datediff_ts($1, kr_date($2), kr_date($3)) $$").arg(a, b);
    }
    out << QString("CREATE OR REPLACE FUNCTION %1() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$").arg(kSetupDone);
    return out;
}

// A setup function as it is made: marked safe to run in the server's parallel workers when it
// reads nothing but its arguments. The planner gives a statement no parallel plan at all when it
// names a function that is not so marked, even one it folds away, so a count by part of a text
// over a big table would read it alone. Left unmarked: a function with an error handler (a
// parallel worker cannot open the subtransaction it needs) and a volatile one.
QByteArray SetupStatement(const QByteArray& s) {
    static const QRegularExpression language(QStringLiteral("^(CREATE OR REPLACE FUNCTION [^$]*\\bLANGUAGE \\w+ (?:IMMUTABLE|STABLE)(?: STRICT)?)\\s"));
    const QString text = QString::fromUtf8(s);
    if (text.contains(QLatin1String("EXCEPTION WHEN"))) return s;
    const QRegularExpressionMatch m = language.match(text);
    if (!m.hasMatch()) return s;
    return (text.left(m.capturedEnd(1)) + QStringLiteral(" PARALLEL SAFE") + text.mid(m.capturedEnd(1))).toUtf8();
}

// What stands for a NUL character in the server's text.
const QChar kNul(0xFFFF);

// Type oids of the built-in types read here.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
    kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

// "?" placeholders to $1, $2… outside quotes.
QString NumberPlaceholders(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

QString SqlServerType(const QString& domain, const QString& dataType, int charLen, int precision, int scale, int width) {
    if (domain == "kr_money") return "money";
    if (domain == "kr_bit") return "bit";
    if (domain == "kr_tinyint") return "tinyint";
    if (domain == "kr_ntext") return "ntext";
    if (dataType == "character varying") return charLen > 0 ? QString("varchar(%1)").arg(charLen) : "varchar(max)";
    if (dataType == "character" && charLen <= 0) return width > 0 ? QString("varchar(%1)").arg(width) : "varchar(max)";
    if (dataType == "character") return QString("char(%1)").arg(charLen);
    if (dataType == "text") return "text";
    if (dataType == "integer") return "int";
    if (dataType == "bigint" || dataType == "smallint" || dataType == "real") return dataType;
    if (dataType == "double precision") return "float";
    // A numeric without precision is a view's computed column (every declared one has its own):
    // its scale is not known, so it is read as the widest decimal, and a sum of it is not cut to
    // whole numbers.
    if (dataType == "numeric") return precision > 0 ? QString("numeric(%1,%2)").arg(precision).arg(qMax(0, scale)) : "numeric(38,10)";
    if (dataType.startsWith("timestamp") || dataType == "date") return "datetime";
    if (dataType == "bytea") return "image";
    if (dataType == "boolean") return "bit";
    return dataType;
}

// Fills an error of the layer's own (HRESULT E_FAIL) and answers false.
bool Failed(EngineError& error, long native, const char* state, const QString& text) {
    error.native = native;
    error.number = -2147467259;   // E_FAIL
    error.sqlState = state;
    error.description = text;
    return false;
}

// A database or login name that may go into a statement as a quoted identifier: letters, digits,
// "_" and "-" only (no quote can close it).
bool SafeName(const QString& name) {
    static const QRegularExpression safe("^[A-Za-z0-9_-]+$");
    return safe.match(name).hasMatch();
}

// CREATE, ALTER or DROP: a statement that changes what tables look like.
// A query of the time alone, with or without a name for its column.
bool ClockAlone(const QString& sql) {
    static const QRegularExpression alone(R"(^\s*select\s+kr_getdate\(\s*\)(\s+(as\s+)?(\w+|"[^"]*"))?\s*;?\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    return sql.contains(QLatin1String("kr_getdate"), Qt::CaseInsensitive) && alone.match(sql).hasMatch();
}

bool IsSchemaChange(const QString& sql) {
    QStringView s = QStringView(sql).trimmed();
    for (const char* word : {"CREATE", "ALTER", "DROP"}) {
        const QLatin1String w(word);
        if (s.startsWith(w, Qt::CaseInsensitive) && (s.size() == w.size() || s[w.size()].isSpace())) return true;
    }
    return false;
}

// How a result column's values are read, worked out once for the statement from its type and
// the server's type of its values.
// SQL Server's 229 for the server's refusal (SQLSTATE 42501), which names the object ("permission
// denied for table x", "must be owner of table x") but not the permission. It is taken from what
// was refused and the statement: an owner's is ALTER, a function's EXECUTE, a schema's (public,
// which the layer calls dbo) the statement's CREATE; a table's or view's the statement's INSERT,
// UPDATE or DELETE when it is the statement's target, otherwise SELECT, reading being the other
// use a statement makes of a table.
QString PermissionDenied(const QString& message, const QByteArray& statement, const QString& database) {
    static const QRegularExpression refusal(
        "^(permission denied for|must be owner of) (materialized view|foreign table|table|view|sequence|function|"
        "procedure|routine|schema|database|type|relation|large object) (.+)$");
    static const QRegularExpression target(
        "^\\s*(INSERT|UPDATE|DELETE|CREATE)\\s+(?:INTO\\s+|FROM\\s+)?(?:ONLY\\s+)?(?:\"?public\"?\\.)?\"?([^\"\\s(]+)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = refusal.match(message), t = target.match(QString::fromUtf8(statement));
    const QString kind = m.captured(2), verb = t.captured(1).toUpper();
    QString object = m.hasMatch() ? m.captured(3) : message, permission = "SELECT";
    if (m.captured(1).startsWith("must")) {
        permission = "ALTER";
    } else if (kind == "function" || kind == "procedure" || kind == "routine") {
        permission = "EXECUTE";
    } else if (kind == "schema") {
        if (verb == "CREATE") permission = verb;
        if (object == "public") object = "dbo";
    } else if (verb != "CREATE" && t.captured(2).compare(object, Qt::CaseInsensitive) == 0) {
        permission = verb;
    }
    return QString("The %1 permission was denied on the object '%2', database '%3', schema 'dbo'.")
        .arg(permission, object, database);
}

struct PgColumnRead {
    TypeClass cls = TypeClass::Unknown;
    Oid ty = 0;
    bool wide = false;   // whole numbers as 64-bit
    int pad = 0;         // char(n): a shorter text is filled with blanks to n
    PgColumnRead(const ColumnMeta& m, Oid type) : cls(m.type.cls), ty(type) {
        wide = m.type.base == "bigint" || ty == kInt8;
        if (m.type.PadsWithBlanks() && m.type.length > 0) pad = m.type.length;
    }
};

class PostgresBackend final : public Backend {
public:
    PostgresBackend(QString host, int port, QString database, QString user, const secrets::Credential& password)
        : host_(std::move(host)), port_(port), database_(std::move(database)), user_(std::move(user)),
          password_(password) {}
    ~PostgresBackend() override { Close(); }

    const Dialect& Dialecto() const override { return Dialect::Postgres(); }
    QString QuoteName(const QString& name) const { return Dialect::Postgres().QuoteName(name); }
    // The planner's estimate of a LIKE's rows cannot tell where in the order they lie, so it may
    // walk the whole ordered index for a word found only near its end, or sort a third of the
    // table for one found all along it. The first rows in that order tell: when enough of them
    // match, the walk finds the statement's first rows soon. They are read so only where an index
    // leads with the order's column; elsewhere reading them would sort the whole table, and the
    // table's first rows as stored tell instead how common the word is.
    bool TrigramFindsMany(const TrigramProbe& probe) override {
        constexpr int kFirst = 500, kMany = 13;   // a walk of about 40 000 rows for a TOP 1000
        const QString like = Dialecto().FoldedLike();
        if (probe.folded.isEmpty() || probe.table.isEmpty() || probe.column.isEmpty() || like.isEmpty() || !conn_) return false;
        const Dialect::LikeForm form = Dialecto().LikeRewrite();
        QString condition = like;
        condition.replace("{F}", QuoteName(probe.folded))
            .replace("{P}", form.valueBefore + "$1" + form.valueAfter)
            .replace("{E}", probe.escape.isEmpty() ? QString("NULL") : QString("$2"));
        QStringList params{probe.pattern};
        if (!probe.escape.isEmpty()) params << probe.escape;
        const QString table = QuoteName(probe.table), folded = QuoteName(probe.folded);
        const auto literal = [](QString text) { return '\'' + text.replace('\'', "''") + '\''; };
        const QString count = QString("(SELECT count(*) FROM (SELECT %1 FROM %2 %3 LIMIT %4) kr_first WHERE %5)");
        const QString ordered = count.arg(folded, table,
                                          QString("ORDER BY %1 %2 %3")
                                              .arg(QuoteName(probe.column), probe.descending ? "DESC" : "ASC",
                                                   Dialecto().NullsOrder(probe.descending)))
                                    .arg(kFirst)
                                    .arg(condition);
        const QString stored = count.arg(folded, table, QString()).arg(kFirst).arg(condition);
        // (The branch not taken is never run: each subquery is read when its branch is.)
        const QString sql =
            QString("SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                    "AND a.attnum = i.indkey[0] WHERE i.indrelid = to_regclass(%1) AND a.attname = %2) THEN %3 ELSE %4 END")
                .arg(literal(table), literal(probe.column.toLower()), ordered, stored);
        const RunResult r = Query(sql.toUtf8().constData(), params);
        return r.ok && !r.rows.rows.empty() && r.rows.rows[0][0].toLongLong() >= kMany;
    }

    bool Open(const QString&, bool create, EngineError& error) override {
        Close();
        created_ = false;
        if (create && !EnsureDatabase(error)) return false;
        conn_ = Connect(database_);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            ConnectFailed(conn_, database_, error);
            Close();
            return false;
        }
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        // Parallel workers only where a statement reads much of a big table (a count by part of a
        // text over a million rows): their start costs the first rows of a list more than they save
        // there, and the planner's default start cost lets them into such a list.
        for (const char* s : {"SET DateStyle = 'ISO, DMY'", "SET client_min_messages = warning", "SET parallel_setup_cost = 5000",
                              "LISTEN kr_schema"})
            if (!Exec(s, error)) { Close(); return false; }
        SetTimeout(timeoutSeconds_);
        PGresult* r = PQexec(conn_, QByteArray("SELECT 1 FROM pg_proc WHERE proname = '") + kSetupDone + "'");
        bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
        PQclear(r);
        if (!ready) {
            for (const char* s : kSetup)
                if (!Exec(SetupStatement(s).constData(), error)) { Close(); return false; }
            for (const char* f : kRetired)
                Plain(QByteArray("DO $$ BEGIN DROP FUNCTION IF EXISTS ") + f +
                      "; EXCEPTION WHEN dependent_objects_still_exist THEN NULL; END $$");
            for (const QString& s : DateFunctionOverloads())
                if (!Exec(SetupStatement(s.toUtf8()).constData(), error)) { Close(); return false; }
        }
        return true;
    }

    bool GrantLogin(const QString& login, const QString& password, bool setPassword, bool* created,
                    EngineError& error) override {
        *created = false;
        auto fail = [&](const QString& text) { return Failed(error, 15247, "42000", text); };   // no permission
        if (!SafeName(login))
            return fail(QString("El nombre de usuario \"%1\" no es válido: sólo puede tener letras, dígitos, \"_\" y \"-\".").arg(login));
        if (!Alive(error)) return false;
        RunResult known = Query("SELECT 1 FROM pg_roles WHERE rolname = $1", {login});
        if (!known.ok) { error = known.error; return false; }
        const QByteArray role = "\"" + login.toUtf8() + "\"";   // a checked name
        QByteArray db = "\"" + database_.toUtf8() + "\"";
        const bool missing = known.rows.rows.empty();
        if (missing || setPassword) {
            QByteArray user = login.toUtf8(), pwd = password.toUtf8();
            char* hash = PQencryptPasswordConn(conn_, pwd.constData(), user.constData(), "scram-sha-256");
            pwd.fill('\0');
            if (!hash) return fail(QString("No se pudo preparar la clave del usuario %1: %2").arg(login, QString::fromUtf8(PQerrorMessage(conn_)).trimmed()));
            // A SCRAM verifier holds no quote.
            QByteArray sql = (missing ? "CREATE ROLE " + role + " LOGIN PASSWORD '" : "ALTER ROLE " + role + " PASSWORD '") +
                             QByteArray(hash) + "'";
            PQfreemem(hash);
            EngineError e;
            if (!Exec(sql.constData(), e))
                return fail(QString("No se pudo guardar el usuario %1 en el servidor: %2").arg(login, e.description));
            *created = missing;
        }
        // A login changing its own password holds its rights already, and may not grant them.
        if (!missing && login == user_) return true;
        for (const QByteArray& grant : {"GRANT CONNECT ON DATABASE " + db + " TO " + role,
                                        "GRANT USAGE ON SCHEMA public TO " + role,
                                        "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role,
                                        "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO " + role,
                                        // and the tables this login (the owner) makes later, on upgrades
                                        "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE "
                                        "ON TABLES TO " + role,
                                        "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO " + role}) {
            EngineError e;
            if (!Exec(grant.constData(), e))
                return fail(QString("No se pudo dar acceso al usuario %1: %2").arg(login, e.description));
        }
        return true;
    }

    bool DropCreatedDatabase(EngineError& error) override {
        if (!created_) return false;
        Close();
        created_ = false;
        PGconn* admin = Maintenance(error);
        if (!admin) return false;
        QByteArray sql = "DROP DATABASE IF EXISTS \"" + database_.toUtf8() + "\" WITH (FORCE)";   // a checked name
        PGresult* r = PQexec(admin, sql.constData());
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            Failed(error, 0, "HY000", QString("No se pudo borrar la base de datos \"%1\": %2")
                                          .arg(database_, QString::fromUtf8(PQresultErrorMessage(r)).trimmed()));
        PQclear(r);
        PQfinish(admin);
        return ok;
    }

    void Close() override {
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        pendingBegin_ = false;
        clockKnown_ = false;
        tables_.clear();
        statements_.clear();   // prepared on that connection only
        catalogPrepared_.clear();
        ++epoch_;
    }
    bool IsOpen() const override { return conn_ != nullptr; }

    RunResult Run(const QString& sql, const std::vector<vb::Variant>& params, bool wantRows, Slot* slot = nullptr) override {
        std::vector<RunResult> out = RunMany({Job{&sql, &params, wantRows, slot}});
        return std::move(out.front());
    }

    // The server keeps the statement under its name; its first run then sends no preparation.
    bool PrepareAhead(const QString& sql, EngineError& error, Slot* slot) override {
        if (!Alive(error)) return false;
        Statement& st = StatementOf(sql, slot);
        if (st.name.isEmpty() || st.prepared || statements_.size() > 500) return true;
        ++roundTrips_;
        PGresult* r = PQprepare(conn_, st.name.constData(), st.text.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (ok) st.prepared = true;
        else error = MapError(r, st.text);
        PQclear(r);
        return ok;
    }

    // Inside a transaction the statements of a batch can go together under one savepoint: one
    // exchange, whatever their number.
    bool RunsManyAtOnce() const override { return InTransaction(); }
    bool ReadsManyAtOnce() const override { return true; }

    // COPY in the server's text form: the values as statements take them, tab between them, \N
    // for NULL, bytes as \x and hex digits; a backslash, tab or line end escaped.
    bool Load(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error) override {
        if (!Alive(error)) return false;
        const bool own = !InTransaction();
        if ((own || pendingBegin_) && !Exec("BEGIN", error)) return false;
        pendingBegin_ = false;
        QStringList indexes;
        const bool ok = DeferIndexes(table, &indexes, error) && Copy(table, columns, next, error) && RunAll(indexes, error);
        if (!own) return ok;
        EngineError ignored;
        return ok ? Exec("COMMIT", error) : (Exec("ROLLBACK", ignored), false);
    }

protected:
    // The indexes of the table but those of its constraints.
    Indexes SecondaryIndexes(const QString& table) override {
        Indexes out;
        const RunResult r = Query("SELECT i.indexname, i.indexdef FROM pg_indexes i WHERE i.schemaname = current_schema() "
                                  "AND i.tablename = $1 AND NOT EXISTS (SELECT 1 FROM pg_constraint c "
                                  "WHERE c.conindid = (quote_ident(i.schemaname) || '.' || quote_ident(i.indexname))::regclass)",
                                  {table.toLower()});
        for (const Row& row : r.rows.rows) {
            out.drop << "DROP INDEX \"" + row[0].toString().replace('"', "\"\"") + '"';
            out.create << row[1].toString();
        }
        return out;
    }

    // The rows in one COPY.
    bool Copy(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error) {
        QStringList names;
        for (const QString& c : columns) names << QuoteName(c);
        const QByteArray copy = ("COPY " + QuoteName(table) + " (" + names.join(", ") + ") FROM STDIN").toUtf8();
        PGresult* r = PQexec(conn_, copy.constData());
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            error = MapError(r, "INSERT INTO " + QuoteName(table).toUtf8());
            PQclear(r);
            return false;
        }
        PQclear(r);
        QByteArray buffer;
        bool sent = true;
        std::vector<vb::Variant> row;
        for (row.clear(); sent && next(row); row.clear()) {
            const Values v(row);
            for (size_t i = 0; i < v.pointers.size(); ++i) {
                if (i) buffer += '\t';
                if (!v.pointers[i]) buffer += "\\N";
                else if (v.Binary(i)) buffer += "\\\\x" + v.Text(i).toByteArray().toHex();
                else
                    for (const char c : v.Text(i)) {
                        switch (c) {
                        case '\\': buffer += "\\\\"; break;
                        case '\t': buffer += "\\t"; break;
                        case '\n': buffer += "\\n"; break;
                        case '\r': buffer += "\\r"; break;
                        default: buffer += c;
                        }
                    }
            }
            buffer += '\n';
            if (buffer.size() >= (1 << 20)) {
                sent = PQputCopyData(conn_, buffer.constData(), static_cast<int>(buffer.size())) == 1;
                buffer.clear();
            }
        }
        if (sent && !buffer.isEmpty()) sent = PQputCopyData(conn_, buffer.constData(), static_cast<int>(buffer.size())) == 1;
        PQputCopyEnd(conn_, sent ? nullptr : "envío interrumpido");
        bool ok = true;
        while (PGresult* res = PQgetResult(conn_)) {
            if (PQresultStatus(res) != PGRES_COMMAND_OK && ok) {
                error = MapError(res);
                ok = false;
            }
            PQclear(res);
        }
        return ok && Alive(error);
    }

public:

    // The statements go in one exchange with the server with what they need around them: the
    // transaction's BEGIN when it is still to be sent (and the transaction's time, read with it),
    // inside a transaction a savepoint so that a
    // failure undoes them alone, each statement's preparation the first time, after a table
    // change the announcement to the other stations, after INSERTs the identity they gave, and
    // the COMMIT asked for. A failure stops the rest (the server skips them): the savepoint is
    // rolled back to, the statements before the failed one run again and the failed one alone,
    // to undo it alone as the server would have.
    std::vector<RunResult> RunMany(const std::vector<Job>& jobs, bool commit = false) override {
        std::vector<RunResult> out;
        RunResult dead;
        if (!Alive(dead.error)) { dead.ok = false; out.push_back(dead); return out; }
        if (jobs.size() == 1 && AnswersHere(jobs[0], out)) return out;
        const bool guarded = InTransaction();
        // Reads alone go together; any other statement outside a transaction is its own
        // transaction: one at a time.
        const bool reads = std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.wantRows; });
        if (!guarded && jobs.size() > 1 && !reads) {
            for (const Job& j : jobs) {
                out.push_back(RunMany({j}).front());
                if (!out.back().ok) break;
            }
            return out;
        }
        if (statements_.size() > 500) {   // the server keeps them too: let it forget them
            Plain("DEALLOCATE ALL");
            statements_.clear();
            catalogPrepared_.clear();
            ++epoch_;
        }
        enum Role : uint8_t { kBegin, kClock, kSavepoint, kPrepare, kMain, kNotify, kRelease, kIdentity, kCommit };
        struct Command { size_t job; Role role; QByteArray text; };
        std::vector<Command> commands;
        std::vector<Statement*> statements;
        std::vector<Values> values;
        values.reserve(jobs.size());
        const bool begin = pendingBegin_;
        if (begin) commands.push_back({0, kBegin, "BEGIN"});
        // The transaction's time, for the GETDATEs it asks later (none when it ends here).
        if (begin && !commit) commands.push_back({0, kClock, "SELECT kr_getdate()"});
        if (guarded) commands.push_back({0, kSavepoint, "SAVEPOINT kr_statement"});
        bool inserts = false;
        bool sets = false;   // a session setting (the time zone) may move the transaction's time
        std::vector<Statement*> preparing;   // prepared in this exchange, by its first statement
        for (size_t i = 0; i < jobs.size(); ++i) {
            Statement& st = StatementOf(*jobs[i].sql, jobs[i].slot);
            statements.push_back(&st);
            values.emplace_back(*jobs[i].params);
            if (!st.name.isEmpty() && !st.prepared && std::find(preparing.begin(), preparing.end(), &st) == preparing.end()) {
                commands.push_back({i, kPrepare, st.text});
                preparing.push_back(&st);
            }
            commands.push_back({i, kMain, st.session ? SessionText(st.text) : QByteArray()});
            if (st.schema) commands.push_back({i, kNotify, "NOTIFY kr_schema"});   // delivered when the transaction commits
            inserts = inserts || st.insert;
            sets = sets || st.set;
        }
        if (guarded) commands.push_back({jobs.size() - 1, kRelease, "RELEASE SAVEPOINT kr_statement"});
        if (inserts) commands.push_back({jobs.size() - 1, kIdentity, "SELECT kr_lastval()"});
        if (commit) commands.push_back({jobs.size() - 1, kCommit, "COMMIT"});
        pendingBegin_ = false;
        if (commit || sets) clockKnown_ = false;
        std::vector<PGresult*> got = Pipeline(commands.size(), [&](size_t c) {
            const Command& cmd = commands[c];
            const Statement& st = *statements[cmd.job];
            const Values& v = values[cmd.job];
            switch (cmd.role) {
            case kPrepare: return PQsendPrepare(conn_, st.name.constData(), st.text.constData(), v.count(), nullptr);
            case kClock: return PQsendQueryParams(conn_, cmd.text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
            case kMain:
                if (!st.name.isEmpty())
                    return PQsendQueryPrepared(conn_, st.name.constData(), v.count(), v.pointers.data(), v.lengths.data(),
                                               v.Formats(), st.binary ? 1 : 0);
                return PQsendQueryParams(conn_, st.session ? cmd.text.constData() : st.text.constData(), v.count(), nullptr,
                                         v.pointers.data(), v.lengths.data(), v.Formats(), st.binary ? 1 : 0);
            default: return PQsendQueryParams(conn_, cmd.text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            }
        });
        auto ok = [](PGresult* r) {
            const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
            return st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK;
        };
        auto clearAll = [&] { for (PGresult* g : got) if (g) PQclear(g); };
        // The first command that failed, and the statement it belongs to.
        size_t failed = commands.size();
        for (size_t c = 0; c < commands.size() && failed == commands.size(); ++c)
            if (!ok(got[c])) failed = c;
        for (size_t c = 0; c < commands.size(); ++c)
            if (commands[c].role == kPrepare && ok(got[c])) statements[commands[c].job]->prepared = true;
        if (failed < commands.size() && commands[failed].role != kCommit) {
            const Command& cmd = commands[failed];
            RunResult r;
            r.ok = false;
            r.error = MapError(got[failed], statements[cmd.job]->text);
            const QByteArray state = got[failed] ? QByteArray(PQresultErrorField(got[failed], PG_DIAG_SQLSTATE)) : QByteArray();
            Statement& st = *statements[cmd.job];
            // A prepared statement the server no longer has, or whose result changed with its table.
            // Tried so once: a statement the server refuses on every try is not stale.
            const bool stale = !retryingStale_ && !st.name.isEmpty() && (state == "26000" || state == "0A000");
            if (stale) Unprepare(st);
            const auto mark = std::find_if(commands.begin(), commands.end(), [](const Command& k) { return k.role == kSavepoint; });
            const bool savepoint = guarded && mark != commands.end() && ok(got[static_cast<size_t>(mark - commands.begin())]);
            clearAll();
            if (cmd.role == kBegin || cmd.role == kClock || cmd.role == kSavepoint || (!guarded && !stale)) {
                out.push_back(r);
                return out;
            }
            if (savepoint && PQstatus(conn_) == CONNECTION_OK) Plain("ROLLBACK TO SAVEPOINT kr_statement; RELEASE SAVEPOINT kr_statement");
            const size_t at = cmd.job;
            if (at > 0) {   // these ran well: again, as the savepoint undid them
                out = RunMany(std::vector<Job>(jobs.begin(), jobs.begin() + static_cast<long>(at)));
                if (out.size() < at || !out.back().ok) return out;
            }
            if (!stale && jobs.size() == 1) {
                out.push_back(r);
                return out;
            }
            // The failed one alone, to have its own answer (a stale one prepared anew); then, when
            // it did run after all, the rest.
            std::vector<RunResult> alone;
            {
                struct Once {
                    bool& flag;
                    ~Once() { flag = false; }
                } once{retryingStale_};
                retryingStale_ = stale;
                alone = RunMany({jobs[at]});
            }
            out.insert(out.end(), alone.begin(), alone.end());
            if (!alone.back().ok || at + 1 == jobs.size()) return out;
            std::vector<RunResult> rest = RunMany(std::vector<Job>(jobs.begin() + static_cast<long>(at) + 1, jobs.end()), commit);
            out.insert(out.end(), rest.begin(), rest.end());
            return out;
        }
        long long identity = 0;
        bool identityKnown = false;
        for (size_t c = 0; c < commands.size(); ++c) {
            if (commands[c].role == kClock) {
                PGresult* t = got[c];
                clockKnown_ = !sets && PQresultStatus(t) == PGRES_TUPLES_OK && PQntuples(t) == 1 && PQnfields(t) == 1 &&
                              PQftype(t, 0) == kTimestamp && PQbinaryTuples(t) && !PQgetisnull(t, 0, 0) && PQgetlength(t, 0, 0) == 8;
                if (clockKnown_) clock_ = QByteArray(PQgetvalue(t, 0, 0), 8);
            }
            if (commands[c].role != kIdentity) continue;
            PGresult* id = got[c];
            if (PQresultStatus(id) == PGRES_TUPLES_OK && PQntuples(id) == 1 && !PQgetisnull(id, 0, 0)) {
                identity = QByteArray(PQgetvalue(id, 0, 0)).toLongLong();
                identityKnown = true;
            }
        }
        for (size_t c = 0; c < commands.size(); ++c) {
            if (commands[c].role != kMain) continue;
            const size_t i = commands[c].job;
            Statement& st = *statements[i];
            PGresult* res = got[c];
            RunResult r;
            if (PQresultStatus(res) == PGRES_TUPLES_OK && PQnfields(res) > 0) {
                r.hasRows = true;
                r.rows.columns = ColumnsOf(st, res);
                if (PQbinaryTuples(res) && !st.binary) {
                    // The columns changed under the statement (another station's table change not
                    // announced yet) to types read only as text: it is asked again so (a query only).
                    out.push_back(Run(*jobs[i].sql, *jobs[i].params, jobs[i].wantRows, jobs[i].slot));
                    continue;
                }
                if (jobs[i].wantRows) ReadRows(res, st.reads, r.rows.rows);
            } else {
                r.changes = QByteArray(PQcmdTuples(res)).toLong();
            }
            if (st.schema) ForgetTables();
            if (st.insert && identityKnown) r.lastRowId = identity;   // the last one given, which the session keeps
            out.push_back(std::move(r));
        }
        if (commit) {
            RunResult r;
            if (failed < commands.size()) {
                r.ok = false;
                r.error = MapError(got[failed]);
            }
            out.push_back(r);
        }
        clearAll();
        return out;
    }

    // @@TRANCOUNT alone is the session's count, which the layer keeps; GETDATE alone inside a
    // transaction is the transaction's time, read with its BEGIN. Once the server gave the
    // statement's column, either is answered without asking the server again.
    bool AnswersHere(const Job& job, std::vector<RunResult>& out) {
        Statement& st = StatementOf(*job.sql, job.slot);
        if (!st.columns) return false;
        vb::Variant value;
        if (session_ && st.text == "SELECT kr_trancount()") {
            value = QVariant(static_cast<int>(session_->tranCount));
        } else if (st.clock && clockKnown_ && st.types.size() == 1 && st.types[0] == kTimestamp && ReadsBinary(st.reads[0]) &&
                   PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
            value = FromBinary(clock_.constData(), static_cast<int>(clock_.size()), st.reads[0]);
        } else {
            return false;
        }
        RunResult r;
        r.hasRows = true;
        r.rows.columns = st.columns;
        if (job.wantRows) r.rows.rows.push_back(Row{std::move(value)});
        out.push_back(std::move(r));
        return true;
    }

    // Sends n commands in one pipeline and answers the first result of each (null where none).
    template <typename Send>
    std::vector<PGresult*> Pipeline(size_t n, Send send) {
        std::vector<PGresult*> got(n, nullptr);
        ++roundTrips_;
        if (n == 1) {   // a command alone needs no pipeline
            if (send(0) != 1) return got;
            while (PGresult* one = PQgetResult(conn_)) {
                if (!got[0]) got[0] = one; else PQclear(one);
            }
            return got;
        }
        if (!PQenterPipelineMode(conn_)) return got;
        size_t queued = 0;
        while (queued < n && send(queued) == 1) ++queued;
        PQpipelineSync(conn_);
        // Each command's results end with a null; the sync's result closes the pipeline.
        size_t at = 0;
        for (size_t nulls = 0; nulls <= queued + 1;) {
            PGresult* one = PQgetResult(conn_);
            if (!one) { ++at; ++nulls; continue; }
            if (PQresultStatus(one) == PGRES_PIPELINE_SYNC) { PQclear(one); break; }
            if (at < queued && !got[at]) got[at] = one; else PQclear(one);
        }
        PQexitPipelineMode(conn_);
        return got;
    }

    // BEGIN waits for the transaction's first statement, to go in its exchange; a transaction in
    // which nothing was sent has nothing to commit or roll back.
    bool Begin(EngineError& e) override {
        if (!Alive(e)) return false;
        pendingBegin_ = true;
        clockKnown_ = false;
        return true;
    }
    bool Commit(EngineError& e) override {
        clockKnown_ = false;
        if (pendingBegin_) { pendingBegin_ = false; return true; }
        return Exec("COMMIT", e);
    }
    bool Rollback(EngineError& e) override {
        clockKnown_ = false;
        if (pendingBegin_) { pendingBegin_ = false; return true; }
        return Exec("ROLLBACK", e);
    }
    bool InTransaction() const override {
        if (!conn_) return false;
        if (pendingBegin_) return true;
        PGTransactionStatusType s = PQtransactionStatus(conn_);
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }

    TableInfoPtr Describe(const QString& table) override {
        if (!conn_) return nullptr;
        QString name = table.toLower();
        RunResult kind = CatalogQuery("kr_catalog_table",
                                      "SELECT table_name, table_type, COALESCE(obj_description((quote_ident(table_name))::regclass, "
                                      "'pg_class'), '') FROM information_schema.tables WHERE table_schema = "
                                      "current_schema() AND table_name = $1",
                                      {name});
        if (kind.rows.rows.empty()) return nullptr;
        auto info = std::make_shared<TableInfo>();
        info->name = Declared(kind.rows.rows[0][0].toString(), kind.rows.rows[0][2].toString());
        info->isView = kind.rows.rows[0][1].toString() == "VIEW";
        RunResult cols = CatalogQuery(
            "kr_catalog_columns",
            "SELECT c.column_name, COALESCE(c.domain_name, ''), c.data_type, COALESCE(c.character_maximum_length, -1), "
            "COALESCE(c.numeric_precision, -1), COALESCE(c.numeric_scale, -1), c.is_nullable, c.is_identity, "
            "COALESCE((SELECT array_position(i.indkey::int2[], a.attnum::int2) + 1 FROM pg_index i JOIN pg_attribute a "
            "ON a.attrelid = i.indrelid WHERE i.indisprimary AND i.indrelid = (quote_ident(c.table_name))::regclass "
            "AND a.attname = c.column_name), 0), COALESCE((SELECT substring(pg_get_constraintdef(k.oid) from '<= (\\d+)') FROM pg_constraint k "
            "WHERE k.conrelid = (quote_ident(c.table_name))::regclass AND k.conname = 'kr_width_' || c.column_name), '0') "
            ", COALESCE(col_description((quote_ident(c.table_name))::regclass, c.ordinal_position::int), '') "
            ", c.ordinal_position, c.is_generated FROM information_schema.columns c WHERE c.table_schema = current_schema() "
            "AND c.table_name = $1 ORDER BY c.ordinal_position", {kind.rows.rows[0][0].toString()});
        QStringList folded;   // the stored folded copies of text columns (Dialect::TrigramIndex)
        for (const auto& row : cols.rows.rows) {
            if (row[12].toString() == "ALWAYS" && row[0].toString().startsWith(kFoldedPrefix)) {
                folded << row[0].toString();
                continue;
            }
            TableColumn c;
            c.name = Declared(row[0].toString(), row[10].toString());
            c.type = ParseSqlType(SqlServerType(row[1].toString(), row[2].toString(), row[3].toInt(), row[4].toInt(), row[5].toInt(),
                                                  row[9].toInt()));
            c.type.identity = row[7].toString() == "YES";
            c.notNull = row[6].toString() == "NO";
            c.pk = row[8].toInt();
            c.number = row[11].toInt();
            if (c.type.identity) info->identity = static_cast<int>(info->columns.size());
            info->columns.push_back(c);
        }
        for (const QString& f : folded)
            for (TableColumn& c : info->columns)
                if (c.name.compare(f.mid(static_cast<qsizetype>(std::strlen(kFoldedPrefix))), Qt::CaseInsensitive) == 0) {
                    c.folded = f;
                    c.trigram = Dialecto().IndexName(info->name, "kr_trgm_" + c.name);
                    c.trigramRow = Dialecto().RowKey();
                }
        if (info->isView) info->writesTo = WholeTableOf(kind.rows.rows[0][0].toString(), *info);
        return info;
    }
    // The one table a view shows whole: its only source, no condition, grouping or join, and the
    // table's columns in their order.
    QString WholeTableOf(const QString& view, const TableInfo& info) {
        RunResult used = Query("SELECT u.table_name, pg_get_viewdef((quote_ident($1))::regclass) FROM "
                               "information_schema.view_table_usage u WHERE u.view_schema = current_schema() AND u.view_name = $1",
                               {view});
        if (used.rows.rows.size() != 1) return QString();
        const QString base = used.rows.rows[0][0].toString();
        static const QRegularExpression other("\\b(WHERE|JOIN|GROUP|HAVING|DISTINCT|UNION|LIMIT|FROM[^;]*FROM)\\b",
                                              QRegularExpression::CaseInsensitiveOption);
        if (other.match(used.rows.rows[0][1].toString()).hasMatch()) return QString();
        RunResult cols = Query("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                               "AND table_name = $1 AND strpos(column_name, $2) <> 1 ORDER BY ordinal_position",
                               {base, QString(kFoldedPrefix)});
        if (cols.rows.rows.size() != info.columns.size()) return QString();
        for (size_t i = 0; i < info.columns.size(); ++i)
            if (cols.rows.rows[i][0].toString().compare(info.columns[i].name, Qt::CaseInsensitive) != 0) return QString();
        return base;
    }

    QStringList TableNames() override {
        QStringList out;
        RunResult r = Query("SELECT table_name, COALESCE(obj_description((quote_ident(table_name))::regclass, 'pg_class'), '') "
                            "FROM information_schema.tables WHERE table_schema = current_schema() ORDER BY table_name", {});
        for (const auto& row : r.rows.rows) out << Declared(row[0].toString(), row[1].toString());
        return out;
    }

    void SetTimeout(long seconds) override {
        timeoutSeconds_ = seconds;
        if (!conn_ || seconds == appliedTimeout_) return;
        EngineError e;
        if (Exec(QString("SET statement_timeout = %1").arg(seconds > 0 ? qMin(seconds, 600L) * 1000 : 0).toUtf8().constData(), e))
            appliedTimeout_ = seconds;
    }
    void SetSession(SessionInfo* s) override { session_ = s; }
    // Every table change made through this layer is announced on the channel kr_schema when its
    // transaction commits; each announcement seen here moves the version on. Reading them needs
    // no round trip: what the server has sent is taken from the socket without waiting.
    bool RunChecksSchema() const override { return false; }
    long long SchemaVersion() override {
        if (!conn_) return -1;
        PQconsumeInput(conn_);
        bool changed = false;
        while (PGnotify* n = PQnotifies(conn_)) {
            changed = true;
            PQfreemem(n);
        }
        if (changed) {
            ++schemaVersion_;
            ForgetTables();
        }
        return schemaVersion_;
    }

    RunResult ReadInserted(const QString& table, long long rowId) override {
        TableInfoPtr info = Describe(table);
        if (!info || info->identity < 0) {
            RunResult r;
            r.ok = false;
            r.error.native = 0;
            r.error.number = -2147467259;
            r.error.description = QString("No se puede releer la fila agregada a \"%1\".").arg(table);
            return r;
        }
        return Run("SELECT * FROM " + QuoteName(info->name) + " WHERE " +
                       QuoteName(info->columns[static_cast<size_t>(info->identity)].name) + " = " + QString::number(rowId),
                   {}, true);
    }

    QString DatabaseName() const override { return database_; }
    void* EngineHandle() override { return conn_; }

    // A statement here reads one database only: another one of the cluster is refused by name.
    bool ReachDatabase(const QString& name, EngineError& error) override {
        RunResult r = Query("SELECT 1 FROM pg_database WHERE lower(datname) = lower($1)", {name});
        if (!r.ok) { error = r.error; return false; }
        const bool exists = !r.rows.rows.empty();
        error.native = exists ? kOtherDatabase : kNoSuchDatabase;
        error.description = exists ? OtherDatabaseText(name) : NoSuchDatabaseText(name);
        error.sqlState = "42000";
        error.stopsBatch = true;
        return false;
    }

private:
    // What the layer knows of an engine text on this connection: its numbered form, the name it is
    // prepared under (none for texts the server must plan for their values each time: LIKE
    // patterns, session values written into the text, table changes), and its result columns.
    struct Statement {
        QByteArray text;
        QByteArray name;
        bool prepared = false;
        bool insert = false, schema = false, session = false;
        bool set = false;     // a SET of the session
        bool clock = false;   // GETDATE alone (ClockAlone)
        bool select = false;   // a query, which may be asked again
        // Its answer comes in binary: its columns are known and each of a type read so.
        bool binary = false;
        ColumnsPtr columns;
        std::vector<Oid> types;   // the result's column types the columns are for
        std::vector<PgColumnRead> reads;   // how each column's values are read, of those columns
    };
    std::unordered_map<QString, Statement> statements_;   // by text; entries stay where they are
    long long epoch_ = 0;                                 // counts the times statements_ was emptied
    int named_ = 0;
    bool pendingBegin_ = false;   // BEGIN not sent yet (Begin)
    // The open transaction's time in the server's binary form, read with its BEGIN.
    QByteArray clock_;
    bool clockKnown_ = false;
    bool retryingStale_ = false;   // RunMany runs a statement found stale again, once

    // A statement's values as the server takes them: untyped texts (binary for bytes), written one
    // after another into one buffer, each ended by a NUL as the client library reads a text.
    struct Values {
        QByteArray buffer;
        std::vector<const char*> pointers;   // null for NULL
        std::vector<int> lengths;
        std::vector<int> formats;            // empty when every value is a text
        explicit Values(const std::vector<vb::Variant>& params) : pointers(params.size(), nullptr), lengths(params.size(), 0) {
            std::vector<qsizetype> at(params.size(), -1);
            buffer.reserve(static_cast<qsizetype>(params.size()) * 12);
            for (size_t i = 0; i < params.size(); ++i) {
                const vb::Variant& v = params[i];
                if (vb::IsNull(v) || !v.isValid()) continue;
                at[i] = buffer.size();
                switch (v.typeId()) {
                case QMetaType::Bool: buffer += v.toBool() ? '1' : '0'; break;
                case QMetaType::Int: case QMetaType::LongLong: {
                    char digits[24];
                    buffer.append(digits, std::to_chars(digits, digits + sizeof digits, v.toLongLong()).ptr - digits);
                    break;
                }
                case QMetaType::QString: AppendText(*static_cast<const QString*>(v.constData())); break;
                // Values go untyped, taking the type of what they meet; a number as its shortest text,
                // so that 0.1 compares equal to a numeric 0.1.
                case QMetaType::Double: case QMetaType::Float:
                    buffer += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
                    break;
                case QMetaType::QDateTime: buffer += CanonicalDate(v.toDateTime()).toUtf8(); break;
                case QMetaType::QByteArray:
                    buffer += v.toByteArray();
                    formats.resize(params.size(), 0);
                    formats[i] = 1;
                    break;
                default:
                    if (v.userType() == qMetaTypeId<vb::Currency>())
                        AppendMoney(*static_cast<const vb::Currency*>(v.constData()));
                    else
                        AppendText(v.toString());
                }
                lengths[i] = static_cast<int>(buffer.size() - at[i]);
                buffer += '\0';
            }
            for (size_t i = 0; i < params.size(); ++i)
                if (at[i] >= 0) pointers[i] = buffer.constData() + at[i];
        }
        int count() const { return static_cast<int>(pointers.size()); }
        bool Binary(size_t i) const { return !formats.empty() && formats[i] == 1; }
        const int* Formats() const { return formats.empty() ? nullptr : formats.data(); }
        QByteArrayView Text(size_t i) const { return QByteArrayView(pointers[i], lengths[i]); }

    private:
        // Four decimals, as the amount's double would write them: below 10^11 that text is the
        // amount's own digits, written here from its ten-thousandths without the double.
        void AppendMoney(const vb::Currency& money) {
            const int64_t raw = money.Raw();
            constexpr int64_t kExact = 1000000000000000LL;
            if (raw <= -kExact || raw >= kExact) {
                buffer += QByteArray::number(money.ToDouble(), 'f', 4);
                return;
            }
            const uint64_t magnitude = static_cast<uint64_t>(raw < 0 ? -raw : raw);
            char digits[24];
            char* end = digits;
            if (raw < 0) *end++ = '-';
            end = std::to_chars(end, digits + sizeof digits, magnitude / 10000).ptr;
            const auto fraction = static_cast<unsigned>(magnitude % 10000);
            *end++ = '.';
            for (unsigned unit = 1000; unit > 0; unit /= 10) *end++ = static_cast<char>('0' + fraction / unit % 10);
            buffer.append(digits, end - digits);
        }
        // A text in UTF-8; a NUL character, which the server's text cannot hold, as U+FFFF.
        void AppendText(const QString& text) {
            const qsizetype from = buffer.size(), n = text.size();
            buffer.resize(from + n);
            char* out = buffer.data() + from;
            const QChar* in = text.constData();
            for (qsizetype k = 0; k < n; ++k) {
                const char16_t c = in[k].unicode();
                if (c == 0 || c >= 0x80) {   // not plain ASCII: the whole text converted
                    buffer.truncate(from);
                    buffer += text.contains(QChar(0)) ? QString(text).replace(QChar(0), kNul).toUtf8() : text.toUtf8();
                    return;
                }
                out[k] = static_cast<char>(c);
            }
        }
    };

    Statement& StatementOf(const QString& sql, Slot* slot) {
        if (slot && slot->epoch == epoch_ && slot->prepared) return *static_cast<Statement*>(slot->prepared);
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            Statement st;
            // The server's text holds no NUL character: it travels as U+FFFF and comes back as NUL.
            st.text = NumberPlaceholders(sql).replace(QChar(0), kNul).toUtf8();
            st.insert = sql.trimmed().startsWith("INSERT", Qt::CaseInsensitive);
            st.select = sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive);
            st.schema = IsSchemaChange(sql);
            st.set = sql.trimmed().startsWith("SET", Qt::CaseInsensitive);
            st.clock = ClockAlone(sql);
            st.session = sql.contains("kr_identity()") || sql.contains("kr_trancount()") || sql.contains("kr_rowcount()");
            if (!st.session && !st.schema && !sql.contains("kr_likere(")) st.name = "kr_" + QByteArray::number(++named_);
            it = statements_.emplace(sql, std::move(st)).first;
        }
        if (slot) *slot = {&it->second, epoch_};
        return it->second;
    }

    // The session's values written into a text that reads them.
    QByteArray SessionText(const QByteArray& text) const {
        QByteArray t = text;
        if (!session_) return t;
        t.replace("kr_identity()", session_->identityKnown ? QByteArray::number(session_->identity) : "NULL::bigint");
        t.replace("kr_trancount()", QByteArray::number(session_->tranCount));
        t.replace("kr_rowcount()", QByteArray::number(session_->rowCount));
        return t;
    }

    // Result columns, built once for the statement while the server gives the same types.
    ColumnsPtr ColumnsOf(Statement& st, PGresult* res) {
        const int n = PQnfields(res);
        bool same = st.columns && static_cast<int>(st.types.size()) == n;
        for (int i = 0; same && i < n; ++i) same = st.types[static_cast<size_t>(i)] == PQftype(res, i);
        if (same) return st.columns;
        st.columns = Columns(res);
        st.types.clear();
        st.reads.clear();
        st.binary = st.select;
        for (int i = 0; i < n; ++i) {
            st.types.push_back(PQftype(res, i));
            st.reads.emplace_back(st.columns->cols[static_cast<size_t>(i)], st.types.back());
            st.binary = st.binary && ReadsBinary(st.reads.back());
        }
        return st.columns;
    }

    // Prepared anew next time, under a new name (the server may still hold the old one).
    void Unprepare(Statement& st) {
        st.prepared = false;
        st.name = "kr_" + QByteArray::number(++named_);
        st.columns.reset();
        st.binary = false;
    }

    // Tables changed: what was read of them (declared names and types) is read again.
    void ForgetTables() {
        tables_.clear();
        for (auto& st : statements_) {
            st.second.columns.reset();
            st.second.binary = false;
        }
    }

    QString host_;
    int port_ = 0;
    QString database_, user_;
    const secrets::Credential& password_;   // the connection's, borrowed for each connect
    PGconn* conn_ = nullptr;
    SessionInfo* session_ = nullptr;
    long timeoutSeconds_ = 30;
    long appliedTimeout_ = -1;
    long long schemaVersion_ = 0;
    bool created_ = false;   // Open created the database
    QHash<Oid, TableInfoPtr> tables_;   // by table oid, for the declared types of result columns
    QSet<QByteArray> catalogPrepared_;  // CatalogQuery's statements the server keeps

    // The password reaches libpq as a parameter from a wiped buffer, never in a connection text.
    // libpq keeps its own copy in the PGconn (for PQreset, which nothing here calls) and wipes it
    // only when the connection is freed: once connected, that copy is overwritten in place.
    PGconn* Connect(const QString& database) const {
        QByteArray host = host_.toUtf8(), port = QByteArray::number(port_ ? port_ : 5432), db = database.toUtf8(),
                   user = user_.toUtf8();
        const secrets::SecretBuffer pwd = password_.Lend();
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "connect_timeout",
                              "application_name", nullptr};
        const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(), pwd.c_str(),
                                "UTF8", "10", "kr_ventas", nullptr};
        PGconn* c = PQconnectdbParams(keys, values, 0);
        if (c && PQstatus(c) == CONNECTION_OK) {
            // PQpass answers the PGconn's own copy, or a constant "" when it has none.
            char* kept = PQpass(c);
            if (kept && *kept) ::explicit_bzero(kept, std::strlen(kept));
        }
        return c;
    }

    void ConnectFailed(PGconn* c, const QString& database, EngineError& error) const {
        error.native = 4060;
        error.number = -2147467259;   // E_FAIL
        error.sqlState = "08001";
        QString why = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QString("sin memoria");
        error.description = QString("No se puede conectar con la base de datos \"%1\" del servidor \"%2\": %3")
                                .arg(database, host_, why);
    }

    // A connection to the server's maintenance database (null, with the error, when it fails).
    PGconn* Maintenance(EngineError& error) const {
        PGconn* admin = Connect("postgres");
        if (admin && PQstatus(admin) == CONNECTION_OK) return admin;
        ConnectFailed(admin, "postgres", error);
        if (admin) PQfinish(admin);
        return nullptr;
    }

    // Creates the database through the server's maintenance database when it is missing; an
    // existing one is left alone. The name goes in as a quoted identifier, restricted to a safe set.
    bool EnsureDatabase(EngineError& error) {
        PGconn* admin = Maintenance(error);
        if (!admin) return false;
        QByteArray name = database_.toUtf8();
        const char* params[] = {name.constData()};
        PGresult* r = PQexecParams(admin, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, params, nullptr,
                                   nullptr, 0);
        bool listed = PQresultStatus(r) == PGRES_TUPLES_OK;
        bool exists = listed && PQntuples(r) > 0;
        QString why = listed ? QString() : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        bool ok = true;
        if (!listed) {
            ok = Failed(error, 4060, "08004",
                        QString("No se pudo consultar si existe la base de datos \"%1\": %2").arg(database_, why));
        } else if (!exists) {
            if (!SafeName(database_)) {
                ok = Failed(error, 4060, "42000", QString("El nombre de base de datos \"%1\" no es válido: sólo puede "
                                                          "tener letras, dígitos, \"_\" y \"-\".").arg(database_));
            } else {
                QByteArray sql = "CREATE DATABASE \"" + name + "\"";   // the safe set holds no quote
                r = PQexec(admin, sql.constData());
                created_ = PQresultStatus(r) == PGRES_COMMAND_OK;
                if (!created_) {
                    // Another session may have created it meanwhile: that is an existing database.
                    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                    if (!(state && QByteArray(state) == "42P04"))
                        ok = Failed(error, 1801, "42000",
                                    QString("No se pudo crear la base de datos \"%1\": %2")
                                        .arg(database_, QString::fromUtf8(PQresultErrorMessage(r)).trimmed()));
                }
                PQclear(r);
            }
        }
        PQfinish(admin);
        return ok;
    }

    bool Alive(EngineError& e) {
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) return true;
        e.native = 3709;
        e.number = 3709;
        e.sqlState = "08003";
        e.description = "La conexión con el servidor de la base de datos se perdió.";
        e.stopsBatch = true;
        return false;
    }

    void Plain(const char* sql) {
        ++roundTrips_;
        PQclear(PQexec(conn_, sql));
    }

    bool Exec(const char* sql, EngineError& error) {
        if (!Alive(error)) return false;
        ++roundTrips_;
        PGresult* r = PQexec(conn_, sql);
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) error = MapError(r);
        PQclear(r);
        return ok;
    }

    // A catalogue query with text parameters and text values.
    RunResult Query(const char* sql, const QStringList& params) {
        std::vector<QByteArray> v;
        std::vector<const char*> p;
        for (const auto& s : params) v.push_back(s.toUtf8());
        for (const auto& b : v) p.push_back(b.constData());
        ++roundTrips_;
        return Rows(PQexecParams(conn_, sql, static_cast<int>(p.size()), nullptr, p.data(), nullptr, nullptr, 0));
    }

    // A question of the catalogue asked at every table a statement names, kept prepared under
    // `name`: the server plans information_schema's views once per connection rather than at
    // each time (planning cost it more than the answer). Asked as Query asks when the server
    // does not keep it.
    RunResult CatalogQuery(const char* name, const char* sql, const QStringList& params) {
        if (!catalogPrepared_.contains(name)) {
            ++roundTrips_;
            PGresult* r = PQprepare(conn_, name, sql, static_cast<int>(params.size()), nullptr);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok) return Query(sql, params);
            catalogPrepared_.insert(name);
        }
        std::vector<QByteArray> v;
        std::vector<const char*> p;
        for (const auto& s : params) v.push_back(s.toUtf8());
        for (const auto& b : v) p.push_back(b.constData());
        ++roundTrips_;
        PGresult* r = PQexecPrepared(conn_, name, static_cast<int>(p.size()), p.data(), nullptr, nullptr, 0);
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && state && std::strcmp(state, "26000") == 0) {   // no such statement
            PQclear(r);
            catalogPrepared_.remove(name);
            return Query(sql, params);
        }
        return Rows(r);
    }

    // The rows of a query's result, which is freed.
    RunResult Rows(PGresult* r) {
        RunResult out;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            out.ok = false;
            out.error = MapError(r);
        } else {
            for (int i = 0; i < PQntuples(r); ++i) {
                Row row;
                for (int j = 0; j < PQnfields(r); ++j)
                    row.push_back(PQgetisnull(r, i, j) ? vb::Null() : QVariant(QString::fromUtf8(PQgetvalue(r, i, j))));
                out.rows.rows.push_back(std::move(row));
            }
        }
        PQclear(r);
        return out;
    }

    // A name as declared: the comment the layer left, when it spells the same name.
    static QString Declared(const QString& folded, const QString& comment) {
        return comment.compare(folded, Qt::CaseInsensitive) == 0 ? comment : folded;
    }

    TableInfoPtr TableByOid(Oid oid) {
        if (oid == InvalidOid) return nullptr;
        auto it = tables_.find(oid);
        if (it != tables_.end()) return it.value();
        RunResult r = Query("SELECT relname FROM pg_class WHERE oid = $1", {QString::number(oid)});
        TableInfoPtr info = r.rows.rows.empty() ? nullptr : Describe(r.rows.rows[0][0].toString());
        if (tables_.size() > 200) tables_.clear();
        tables_.insert(oid, info);
        return info;
    }

    // Result columns; a table's column under its declared name.
    ColumnsPtr Columns(PGresult* res) {
        auto meta = std::make_shared<ColumnsMeta>();
        for (int i = 0; i < PQnfields(res); ++i) {
            ColumnMeta m;
            m.name = QString::fromUtf8(PQfname(res, i));
            TableInfoPtr t = TableByOid(PQftable(res, i));
            // The result names the table's column by the engine's number, which keeps counting
            // the columns dropped before it.
            const int col = PQftablecol(res, i);
            const TableColumn* porNumero = nullptr;
            if (t && col > 0)
                for (const TableColumn& x : t->columns)
                    if ((x.number > 0 ? x.number : static_cast<int>(&x - t->columns.data()) + 1) == col) porNumero = &x;
            if (porNumero) {
                const TableColumn& c = *porNumero;
                if (c.name.compare(m.name, Qt::CaseInsensitive) == 0) m.name = c.name;
                m.type = c.type;
                m.typed = true;
                m.baseTable = t->name;
                m.baseColumn = c.name;
            } else {
                Oid ty = PQftype(res, i);
                int mod = PQfmod(res, i);
                QString decl;
                switch (ty) {
                case kBool: decl = "bit"; break;
                case kInt2: decl = "smallint"; break;
                case kInt4: decl = "int"; break;
                case kInt8: decl = "bigint"; break;
                case kFloat4: decl = "real"; break;
                case kFloat8: decl = "float"; break;
                case kNumeric:
                    decl = mod >= 4 ? QString("numeric(%1,%2)").arg(((mod - 4) >> 16) & 0xFFFF).arg((mod - 4) & 0xFFFF) : "float";
                    if (decl == "numeric(19,4)") decl = "money";
                    break;
                case kDate: case kTimestamp: case kTimestampTz: decl = "datetime"; break;
                case kBytea: decl = "image"; break;
                case kBpchar: decl = mod > 4 ? QString("char(%1)").arg(mod - 4) : "varchar(8000)"; break;
                case kVarchar: decl = mod > 4 ? QString("varchar(%1)").arg(mod - 4) : "varchar(8000)"; break;
                default: decl = "varchar(8000)"; break;
                }
                m.type = ParseSqlType(decl);
                m.typed = m.type.cls != TypeClass::Unknown;
            }
            m.adoType = m.type.AdoType();
            m.definedSize = m.type.DefinedSize();
            meta->cols.push_back(std::move(m));
        }
        meta->Index();
        return meta;
    }

    static void ReadRows(PGresult* res, const std::vector<PgColumnRead>& reads, std::vector<Row>& rows) {
        const int n = PQnfields(res), count = PQntuples(res);
        const bool binary = PQbinaryTuples(res) != 0;
        rows.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Row row;
            row.reserve(static_cast<size_t>(n));
            for (int j = 0; j < n; ++j) {
                if (PQgetisnull(res, i, j)) { row.push_back(vb::Null()); continue; }
                const char* raw = PQgetvalue(res, i, j);
                const int len = PQgetlength(res, i, j);
                const PgColumnRead& c = reads[static_cast<size_t>(j)];
                row.push_back(binary ? FromBinary(raw, len, c) : FromText(raw, len, c));
            }
            rows.push_back(std::move(row));
        }
    }

    // A value as the server writes it in text, for a column of that type.
    static vb::Variant FromText(const char* raw, int len, const PgColumnRead& c) {
        if (c.cls == TypeClass::Binary) {
            size_t n = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
            QByteArray bytes(reinterpret_cast<const char*>(b), static_cast<int>(n));
            PQfreemem(b);
            return QVariant(bytes);
        }
        QString s = QString::fromUtf8(raw, len);
        switch (c.cls) {
        case TypeClass::Bit: return QVariant(s == "1" || s == "t");
        case TypeClass::Integer:
            if (c.wide) return QVariant(s.toLongLong());
            return QVariant(s.toInt());
        case TypeClass::Money:   // a numeric's text exactly, every digit of the nineteen
            return QVariant::fromValue(c.ty == kNumeric && s != "NaN" ? vb::Currency::Parse(s) : vb::Currency::FromDouble(s.toDouble()));
        case TypeClass::Decimal: case TypeClass::Float: return QVariant(s.toDouble());
        case TypeClass::Date: {
            auto d = ParseCanonicalDate(s.left(23));
            return d ? QVariant(*d) : QVariant(s);
        }
        default:
            if (s.contains(kNul)) s.replace(kNul, QChar(0));
            if (s.size() < c.pad) s = s.leftJustified(c.pad, ' ');
            return QVariant(s);
        }
    }

    // Whether a column of this type and class is read from the server's binary form with the
    // same value its text gives.
    static bool ReadsBinary(const PgColumnRead& c) {
        const TypeClass cls = c.cls;
        switch (c.ty) {
        case kText: case kVarchar: case kBpchar: case kBool: case kInt2: case kInt4: case kInt8: case kNumeric: return true;
        case kFloat8: return cls == TypeClass::Decimal || cls == TypeClass::Float || cls == TypeClass::Money;
        case kTimestamp: case kDate: return cls == TypeClass::Date;
        case kBytea: return cls == TypeClass::Binary;
        default: return false;
        }
    }

    // A value in the server's binary form (a type ReadsBinary takes), converted as its text would be.
    static vb::Variant FromBinary(const char* raw, int len, const PgColumnRead& c) {
        const auto* u = reinterpret_cast<const unsigned char*>(raw);
        auto big = [u](int at, int bytes) {
            uint64_t v = 0;
            for (int k = 0; k < bytes; ++k) v = (v << 8) | u[at + k];
            return v;
        };
        const TypeClass cls = c.cls;
        const Oid ty = c.ty;
        auto asText = [&](const QByteArray& text) { return FromText(text.constData(), static_cast<int>(text.size()), c); };
        switch (ty) {
        case kBool: return cls == TypeClass::Bit ? QVariant(len > 0 && u[0] != 0) : asText(len > 0 && u[0] ? "t" : "f");
        case kInt2: case kInt4: case kInt8: {
            const int64_t v = ty == kInt2 ? static_cast<int16_t>(big(0, 2)) : ty == kInt4 ? static_cast<int32_t>(big(0, 4))
                                                                                        : static_cast<int64_t>(big(0, 8));
            switch (cls) {
            case TypeClass::Integer:
                if (c.wide) return QVariant(static_cast<qlonglong>(v));
                return QVariant(static_cast<int>(v));
            case TypeClass::Bit: return QVariant(v == 1);
            case TypeClass::Decimal: case TypeClass::Float: return QVariant(static_cast<double>(v));
            case TypeClass::Money: return QVariant::fromValue(vb::Currency::FromDouble(static_cast<double>(v)));
            default: return asText(QByteArray::number(static_cast<qlonglong>(v)));
            }
        }
        case kFloat8: {
            const uint64_t bits = big(0, 8);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            if (cls == TypeClass::Money) return QVariant::fromValue(vb::Currency::FromDouble(v));
            return QVariant(v);
        }
        case kNumeric: return FromNumeric(u, len, c);
        case kTimestamp: case kDate: {
            // Microseconds (days for a date) from 2000-01-01; the extremes are the infinities.
            const bool date = ty == kDate;
            const int64_t v = date ? static_cast<int32_t>(big(0, 4)) : static_cast<int64_t>(big(0, 8));
            if (v == (date ? INT32_MAX : INT64_MAX)) return asText("infinity");
            if (v == (date ? INT32_MIN : INT64_MIN)) return asText("-infinity");
            constexpr int64_t kDay = 86400000000LL;
            const int64_t days = date ? v : (v >= 0 ? v / kDay : -((-v + kDay - 1) / kDay));
            const int64_t micros = date ? 0 : v - days * kDay;
            const QDate d = QDate(2000, 1, 1).addDays(days);
            if (d.year() < 1753 || d.year() > 9999) {   // as the server writes it, which the text reading keeps
                QByteArray text = QByteArray::number(std::abs(d.year())).rightJustified(4, '0') + '-' +
                                  QByteArray::number(d.month()).rightJustified(2, '0') + '-' +
                                  QByteArray::number(d.day()).rightJustified(2, '0');
                if (!date) {
                    const int64_t sec = micros / 1000000;
                    text += ' ' + QByteArray::number(sec / 3600).rightJustified(2, '0') + ':' +
                            QByteArray::number(sec / 60 % 60).rightJustified(2, '0') + ':' +
                            QByteArray::number(sec % 60).rightJustified(2, '0');
                    if (const int64_t f = micros % 1000000) {
                        QByteArray frac = QByteArray::number(f).rightJustified(6, '0');
                        while (frac.endsWith('0')) frac.chop(1);
                        text += '.' + frac;
                    }
                }
                if (d.year() < 0) text += " BC";
                return asText(text);
            }
            return QVariant(QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(micros / 1000)), Qt::UTC));
        }
        case kBytea: return QVariant(QByteArray(raw, len));
        default: return FromText(raw, len, c);   // text: the same bytes
        }
    }

    // numeric: digit count, weight (of the first base-10000 digit), sign, decimals shown, digits.
    static vb::Variant FromNumeric(const unsigned char* u, int len, const PgColumnRead& c) {
        auto word = [u](int at) { return static_cast<uint16_t>((u[at] << 8) | u[at + 1]); };
        const int ndigits = len >= 8 ? static_cast<int16_t>(word(0)) : 0;
        const int weight = len >= 8 ? static_cast<int16_t>(word(2)) : 0;
        const uint16_t sign = len >= 8 ? word(4) : 0;
        const int dscale = len >= 8 ? static_cast<int16_t>(word(6)) : 0;
        auto digit = [&](int k) { return k >= 0 && k < ndigits && 8 + 2 * k + 1 < len ? static_cast<int>(word(8 + 2 * k)) : 0; };
        const TypeClass cls = c.cls;
        const bool special = sign != 0x0000 && sign != 0x4000;
        // The value as M * 10^E with M a whole number of at most 18 digits, when it is one.
        uint64_t mant = 0;
        int exp10 = (weight - ndigits + 1) * 4;
        bool exact = !special && ndigits <= 4;
        for (int k = 0; exact && k < ndigits; ++k) mant = mant * 10000 + static_cast<uint64_t>(digit(k));
        if (exact)
            while (mant != 0 && mant % 10 == 0) { mant /= 10; ++exp10; }
        const bool negative = sign == 0x4000;
        if (exact && (cls == TypeClass::Decimal || cls == TypeClass::Float) && mant < (1ULL << 53) && exp10 >= -22 && exp10 <= 22) {
            // One correctly rounded operation on exact operands: the double the text gives.
            static const double kPow[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            double d = static_cast<double>(mant);
            d = exp10 < 0 ? d / kPow[-exp10] : d * kPow[exp10];
            return QVariant(negative ? -d : d);
        }
        if (exact && cls == TypeClass::Money && exp10 >= -4) {
            // Ten-thousandths: M * 10^(E + 4), exact (the text would go through a double).
            int64_t raw = static_cast<int64_t>(mant);
            bool fits = mant <= static_cast<uint64_t>(INT64_MAX);
            for (int k = 0; fits && k < exp10 + 4; ++k) fits = !__builtin_mul_overflow(raw, int64_t(10), &raw);
            if (fits) return QVariant::fromValue(vb::Currency::FromRaw(negative ? -raw : raw));
        }
        // Otherwise its text, as the server writes it.
        QByteArray text;
        if (special) text = sign == 0xC000 ? "NaN" : sign == 0xD000 ? "Infinity" : "-Infinity";
        else {
            if (negative) text += '-';
            if (weight < 0) text += '0';
            for (int k = 0; k <= weight; ++k) {
                const QByteArray group = QByteArray::number(digit(k));
                text += k == 0 ? group : group.rightJustified(4, '0');
            }
            if (dscale > 0) {
                QByteArray frac;
                for (int k = weight + 1; frac.size() < dscale; ++k) frac += QByteArray::number(digit(k)).rightJustified(4, '0');
                text += '.' + frac.left(dscale);
            }
        }
        return FromText(text.constData(), static_cast<int>(text.size()), c);
    }

    // `statement`, when known, is the text the server was given (it tells a refused permission).
    EngineError MapError(const PGresult* res, const QByteArray& statement = QByteArray()) const {
        EngineError e;
        QString state = QString::fromLatin1(res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr);
        QString msg = QString::fromUtf8(res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(conn_)).trimmed();
        QString table = QString::fromUtf8(res ? PQresultErrorField(res, PG_DIAG_TABLE_NAME) : nullptr);
        QString column = QString::fromUtf8(res ? PQresultErrorField(res, PG_DIAG_COLUMN_NAME) : nullptr);
        QString constraint = QString::fromUtf8(res ? PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME) : nullptr);
        auto set = [&](long native, QString text, const char* st) { e.native = native; e.description = std::move(text); e.sqlState = st; };
        static const QRegularExpression quoted("\"([^\"]*)\"");
        QString name = quoted.match(msg).captured(1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK || state.startsWith("08")) {
            set(3709, "La conexión con el servidor de la base de datos se perdió.", "08S01");
            e.number = 3709;
        } else if (state == "23505") {
            set(2627, QString("Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key in object "
                              "'dbo.%1'.").arg(table), "23000");
        } else if (state == "40P01" || state == "40001") {
            // The victim of a deadlock (or of a serialization failure): SQL Server's 1205, whose
            // transaction the connection undoes; the same work may run again.
            set(kDeadlockVictim, "Transaction was deadlocked on lock resources with another process and has been chosen as the "
                      "deadlock victim. Rerun the transaction.", "40001");
        } else if (state == "23503") {
            set(547, QString("The statement conflicted with the FOREIGN KEY constraint \"%1\".").arg(constraint), "23000");
        } else if (state == "23514" && constraint == "kr_money_range") {
            set(8115, "Arithmetic overflow error converting expression to data type money.", "22003");
        } else if (state == "23514" && constraint == "kr_tinyint_range") {
            set(220, "Arithmetic overflow error for data type tinyint.", "22003");
        } else if (state == "22003") {
            // Out of the range of a type: which one, the server's text says.
            if (msg.startsWith("smallint")) set(220, "Arithmetic overflow error for data type smallint.", "22003");
            else set(8115, QString("Arithmetic overflow error converting expression to data type %1.")
                               .arg(msg.startsWith("integer") ? "int" : msg.startsWith("bigint") ? "bigint"
                                    : msg.startsWith("numeric") ? "numeric" : "float"), "22003");
        } else if (state == "54001") {
            set(kNestedTooDeeply, kNestedTooDeeplyText, "42000");
        } else if (state == "23514") {
            if (constraint.startsWith("kr_width_")) set(8152, "String or binary data would be truncated.", "22001");
            else set(547, QString("The statement conflicted with the CHECK constraint \"%1\".").arg(constraint), "23000");
        } else if (state == "23502") {
            set(515, QString("Cannot insert the value NULL into column '%1', table 'dbo.%2'; column does not allow nulls.")
                         .arg(column, table), "23000");
        } else if (state == "22001") {
            set(8152, "String or binary data would be truncated.", "22001");
        } else if (state == "42P01" && msg.startsWith("view ")) {
            set(3701, QString("Cannot drop the view '%1', because it does not exist or you do not have permission.").arg(name),
                "42S02");
        } else if (state == "2BP01" && msg.startsWith("cannot drop column ")) {
            set(4922, QString("ALTER TABLE DROP COLUMN %1 failed because one or more objects access this column.")
                          .arg(msg.section(' ', 3, 3)), "42000");
        } else if (state == "2BP01") {
            set(3729, QString("Cannot drop '%1' because other objects depend on it.").arg(msg.section(' ', 2, 2)), "42000");
        } else if (state == "42P01") {
            set(208, QString("Invalid object name '%1'.").arg(name), "42S02");
        } else if (state == "42703") {
            set(207, QString("Invalid column name '%1'.").arg(name.section('.', -1)), "42S22");
        } else if (state == "42601" && msg.startsWith("INSERT has more")) {
            set(213, "Column name or number of supplied values does not match table definition.", "21S01");
        } else if (state.size() == 5 && state.startsWith('K') && state.mid(1).toInt() > 0) {
            set(state.mid(1).toInt(), msg, state.mid(1).toInt() == 241 ? "22007" : "22018");   // raised by the layer's functions
        } else if (state == "42601" && msg.startsWith("SELECT * with no tables")) {
            set(263, "Must specify table to select from.", "42000");
        } else if (state == "42601") {
            set(102, QString("Incorrect syntax: %1.").arg(msg), "42000");
        } else if (state == "42804" && msg.startsWith("argument of ")) {
            set(4145, QString("An expression of non-boolean type specified in a context where a condition is expected: %1.").arg(msg), "42000");
        } else if (state == "42804") {
            set(206, QString("Operand type clash: %1.").arg(msg), "22018");
        } else if (state == "42883" && msg.startsWith("operator does not exist")) {
            set(402, QString("The data types are incompatible in the operator: %1.").arg(msg), "42000");
        } else if (state == "42883") {
            set(195, QString("Function not recognized: %1.").arg(msg), "42000");
        } else if (state == "42702") {
            set(209, QString("Ambiguous column name '%1'.").arg(name), "42000");
        } else if (state == "42P07" || state == "42710") {
            set(2714, QString("There is already an object named '%1' in the database.").arg(name), "42S01");
        } else if (state == "42701") {
            set(2705, QString("Column names in each table must be unique. Column name '%1' is specified more than once.").arg(name), "42S21");
        } else if (state == "22007" || state == "22008") {
            set(241, "Conversion failed when converting date and/or time from character string.", "22007");
        } else if (state == "22P02") {
            set(245, QString("Conversion failed: %1.").arg(msg), "22018");
        } else if (state == "22012") {
            set(8134, "Divide by zero error encountered.", "22012");
        } else if (state == "42501") {
            set(229, PermissionDenied(msg, statement, database_), "42000");
        } else if (state.startsWith("42")) {
            set(102, QString("Incorrect syntax: %1.").arg(msg), "42000");   // the rest of the server's syntax errors
        } else if (state == "57014") {
            set(0, "Se agotó el tiempo de espera de la consulta.", "HYT00");
            e.number = static_cast<long>(static_cast<int32_t>(0x80040E31u));
        } else {
            set(0, QString("Error de la base de datos: %1").arg(msg), "HY000");
            e.number = -2147467259;   // E_FAIL
        }
        e.stopsBatch = StopsBatch(e.native) || e.sqlState == "HYT00" || e.native == 3709;
        if (e.number == 0) e.number = HResultFor(e.native);
        return e;
    }
};

}  // namespace

std::unique_ptr<Backend> MakePostgresBackend(const QString& host, int port, const QString& database, const QString& user,
                                             const secrets::Credential& password) {
    return std::make_unique<PostgresBackend>(host, port, database, user, password);
}

}  // namespace ado::sql
