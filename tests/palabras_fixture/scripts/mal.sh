#!/usr/bin/env bash
# {{2|.}} start the cluster
echo "# TODO not a comment" # TODO: the stop
