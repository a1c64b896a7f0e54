#!/usr/bin/env bash
echo "it's # not a comment, {{sp|ec}}"; n=${#dirs[@]}; echo 'a # b' $#
cat <<EOT
# TODO inside a here-document
EOT
grep -q x <<<"# 4. a here-string"
