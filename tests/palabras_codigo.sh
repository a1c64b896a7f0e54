#!/usr/bin/env bash
# The words of the code: fails on what a newcomer should not meet in src/, tests/, bench/, db/ and
# scripts/ under ROOT. In comments only (C++ // and /* */, SQL -- and /* */, shell, CMake and list
# files #), string literals and data left alone: a document section named by number (the word
# before a number, or "piece-" and digits), the short or long word for a document of requirements,
# a comment that opens with a step number ("12." or "1-4:" or "3)", but not an amount such as
# "1.9999" or "10.5 %"), and the backlog marker. In C++ code: apostrophes doubled by hand (a
# replace of the apostrophe by two, or two apostrophes joined or appended) outside src/data/ and
# src/platform/db/, which hold the literal helpers; in tests/ outside the kit (tests/support/), a
# settings row inserted by hand. Fixture folders (tests/*_fixture) and this script are not read.
# Usage: palabras_codigo.sh ROOT
set -euo pipefail
cd "$1"
dirs=()
for d in src tests bench db scripts; do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || { echo "none of src/ tests/ bench/ db/ scripts/ under $1" >&2; exit 2; }
find "${dirs[@]}" -path 'tests/*_fixture' -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.sql' -o -name '*.sh' -o -name '*.txt' \
           -o -name '*.cmake' -o -name '*.supp' \) ! -path tests/palabras_codigo.sh -print | sort |
    perl -e '
use strict;
use warnings;

# Phrases of ordinary English that the word rules let through.
my @allowed = (qr/\bformat s[p]ec\b/i, qr/\bexception s[p]ec\b/i);

my $apos = qr/(?:"\x27"|\x27\\\x27\x27|u\x27\\\x27\x27|u"\x27"|(?:QChar|QLatin1Char)\(\s*\x27\\\x27\x27\s*\)|(?:QStringLiteral|QLatin1String|QString)\(\s*"\x27"\s*\))/;
my $dbl = qr/(?:"\x27\x27"|u"\x27\x27"|(?:QStringLiteral|QLatin1String|QString)\(\s*"\x27\x27"\s*\))/;

my $failed = 0;
my @out;

sub report { my ($file, $line, $what) = @_; push @out, [$file, $line, "$file:$line: $what"]; $failed = 1; }

# The text of one comment line: words and step numbers.
sub comment {
    my ($file, $line, $text, $alone) = @_;
    my $t = $text;
    $t =~ s/$_/ /g for @allowed;
    while ($t =~ /\b(Parts?\s+\d+)/gi) { report($file, $line, "comment names a numbered section ($1)"); }
    while ($t =~ /\b(piece-\d+)/gi) { report($file, $line, "comment names a numbered piece ($1)"); }
    while ($t =~ /\b(s[p]ec(?:ification)?s?)\b/gi) { report($file, $line, "comment says \"$1\""); }
    while ($t =~ /\b(TODO)\b/g) { report($file, $line, "backlog marker in a comment ($1)"); }
    # A step number: digits (a range or a sub-step too) and its mark, then a blank or the end, in
    # a comment of its own line (after code, "// 5: ..." gives a width or a value).
    if ($alone && $text =~ /^\s*(\d+(?:[.-]\d+)?[.:)])(?=\s|$)/) { report($file, $line, "comment opens with a step number ($1)"); }
}

sub lineat { my ($text, $pos) = @_; return 1 + (substr($text, 0, $pos) =~ tr/\n//); }

# Comments of C++ and SQL text, each line with its number; answers the code with comments blanked.
sub scan_c {
    my ($file, $text, $sql) = @_;
    my $code = "";
    my $line = 1;
    my $bol = 1;   # nothing but blanks before, on this line
    pos($text) = 0;
    while (pos($text) < length($text)) {
        my $tok;
        if ($sql) {
            $text =~ /\G(\x27(?:[^\x27]|\x27\x27)*\x27?|"[^"]*"?|--[^\n]*|\/\*.*?(?:\*\/|\z)|\n|[^\x27"\/\n-]+|.)/gcs or last;
            $tok = $1;
        } elsif ($text =~ /\G([^"\x27\/\n]+|\n)/gc) {
            $tok = $1;
        } elsif ($text =~ /\G"/gc) {
            if ($code =~ /(?<!\w)(?:u8|u|U|L)?R$/) {   # a raw string, to its closing delimiter
                $text =~ /\G(([^(\s"]*)\(.*?\)\2"|.*)/gcs;
                $tok = "\"" . $1;
            } else {
                $text =~ /\G((?:\\.|[^"\\\n])*"?)/gc;
                $tok = "\"" . $1;
            }
        } elsif ($text =~ /\G\x27/gc) {
            if ($code =~ /(?<![\w.])\.?\d[\w\x27.]*$/) {   # a digit separator
                $tok = "\x27";
            } else {
                $text =~ /\G((?:\\.|[^\x27\\\n])*\x27?)/gc;
                $tok = "\x27" . $1;
            }
        } else {
            $text =~ /\G(\/\/[^\n]*|\/\*.*?(?:\*\/|\z)|.)/gcs or last;
            $tok = $1;
        }
        if ($tok =~ ($sql ? qr{^--(.*)}s : qr{^//(.*)}s)) {
            comment($file, $line, $1, $bol);
            $code .= " ";
        } elsif ($tok =~ m{^/\*(.*?)(?:\*/)?$}s) {
            my @lines = split /\n/, $1, -1;
            for my $i (0 .. $#lines) {
                my $l = $lines[$i];
                $l =~ s/^\s*\*(?!\/)// if $i > 0;
                comment($file, $line + $i, $l, $i > 0 || $bol);
            }
            $code .= "\n" x (scalar(@lines) - 1) . " ";
        } else {
            $code .= $tok;
        }
        my $nl = ($tok =~ tr/\n//);
        $line += $nl;
        if ($nl) { $bol = ($tok =~ /\n\s*$/) ? 1 : 0; } elsif ($tok =~ /\S/) { $bol = 0; }
    }
    return $code;
}

# Comments of shell (quotes and here-documents skipped) or CMake and list files (double quotes).
sub scan_hash {
    my ($file, $text, $shell) = @_;
    my $code = "";
    my $line = 1;
    my ($quote, $heredoc) = ("", "");
    for my $l (split /\n/, $text, -1) {
        if ($heredoc ne "") {
            $heredoc = "" if $l =~ /^\t*\Q$heredoc\E\s*$/;
            $code .= "$l\n"; $line++; next;
        }
        my $kept = "";
        pos($l) = 0;
        while (pos($l) < length($l)) {
            if ($quote ne "") {
                if ($quote eq "\x27") { $l =~ /\G([^\x27]*\x27?)/gc; $kept .= $1; $quote = "" if $1 =~ /\x27$/; }
                else { $l =~ /\G((?:\\.|[^"\\])*"?)/gc; $kept .= $1; $quote = "" if $1 =~ /(?<!\\)"$/ || $1 eq "\""; }
                next;
            }
            if ($l =~ /\G("|\x27)/gc) {
                if ($1 eq "\x27" && !$shell) { $kept .= $1; next; }
                $quote = $1; $kept .= $1; next;
            }
            if ($l =~ /\G#/gc) {
                if (!$shell || $kept eq "" || $kept =~ /[\s;|&(]$/) { comment($file, $line, substr($l, pos($l)), $kept !~ /\S/); last; }
                $kept .= "#"; next;
            }
            if ($shell && $l =~ /\G(<<-?\s*[\x27"]?(\w+)[\x27"]?)/gc && $kept !~ /<$/) { $kept .= $1; $heredoc = $2; next; }
            $l =~ /\G(\\.|[^"\x27#\\<]+|.)/gc; $kept .= $1;
        }
        $code .= "$kept\n";
        $line++;
    }
    return $code;
}

while (my $file = <STDIN>) {
    chomp $file;
    open(my $fh, "<", $file) or die "$file: $!";
    local $/;
    my $text = <$fh>;
    close $fh;
    my $code;
    if ($file =~ /\.(?:cpp|h)$/) { $code = scan_c($file, $text, 0); }
    elsif ($file =~ /\.sql$/) { $code = scan_c($file, $text, 1); }
    else { $code = scan_hash($file, $text, $file =~ /\.sh$/); }
    if ($file =~ /\.(?:cpp|h)$/ && $file !~ m{^src/(?:data|platform/db)/}) {
        while ($code =~ /(\.replace\(\s*$apos\s*,\s*$dbl\s*\)|\.(?:join|append)\(\s*$dbl\s*\)|\+=\s*$dbl)/g) {
            my ($hit, $at) = ($1, $-[0]);
            $hit =~ s/\s+/ /g;
            report($file, lineat($code, $at), "doubles apostrophes by hand ($hit)");
        }
    }
    # The tests of the change trigger of the settings table and of the rights of the roles on it insert
    # rows as another station or a login of a role would: there the row by hand is the point.
    if ($file =~ m{^tests/} && $file !~ m{^tests/support/} &&
        $file !~ m{^tests/(?:data/ConfiguracionEstacionesTest|app/KrDbDerechos_test)\.cpp$}) {
        while ($code =~ /\bINSERT\s+INTO\s+TA_CONFIGURACION\b/gi) {
            report($file, lineat($code, $-[0]), "inserts a settings row by hand (TA_CONFIGURACION)");
        }
    }
}
print "$_->[2]\n" for sort { $a->[0] cmp $b->[0] || $a->[1] <=> $b->[1] } @out;
exit $failed;
'
