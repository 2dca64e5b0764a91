#!/bin/zsh -f
# Prints, one per line, the completions zsh offers at the end of the command line $2, with the
# completion functions of the folder $1: an interactive zsh on a pseudo-terminal is given the
# line and a Tab, and every match its completion functions add is printed as it is added. The
# markers are written in two pieces, so that the terminal's echo of the commands holds none. Gives
# up after 10 seconds (status 2).

zmodload zsh/zpty || exit 2
zpty shell zsh -f -i
zpty -w shell "PROMPT= ; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w shell 'compadd () {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a hits; builtin compadd -A hits "$@"
  local hit; for hit in $hits; do print -r -- "<""hit>$hit"; done
  builtin compadd "$@"; }'
zpty -w shell 'comppostfuncs=(end_of_matches); end_of_matches() { print -r -- "<""end>"; }'
zpty -w shell "bindkey '^I' complete-word"
zpty -w shell "$2"$'\t'

local line
integer deadline=$(( SECONDS + 10 ))
while (( SECONDS < deadline )); do
    if ! zpty -r -t shell line; then
        sleep 0.02
        continue
    fi
    line=${line//$'\r'/}
    [[ $line == *'<end>'* ]] && { zpty -d shell; exit 0; }
    [[ $line == *'<hit>'* ]] && print -r -- "${line##*<hit>}"
done
zpty -d shell
exit 2
