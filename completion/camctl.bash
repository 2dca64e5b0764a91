# bash completion for camctl: commands, options, feature captions (from `camctl
# --list-features`), simulated camera families and ports (from `camctl ports`, stable
# /dev/serial/by-id names included), and the placeholders of file-name patterns. Connection
# options may repeat: each names one more camera. Options may come before or after the command.

_camctl_words() {
    COMPREPLY=($(compgen -W "$1" -- "$2"))
}

# The options or the commands, as camctl --help lists them.
_camctl_help() {
    "${COMP_WORDS[0]}" --help 2>/dev/null | awk -v want="$1" '
        want == "options" && /^  --/ { print $1 }
        /^Commands:/ { commands = 1; next }
        commands && /^$/ { commands = 0 }
        want == "commands" && commands { print $1 }'
}

# Completes one feature caption; captions hold blanks, so each reply is quoted as one word.
_camctl_features() {
    local cur=$1 caption prefix
    # What has been typed of the caption, without its opening quote.
    prefix=${cur#[\"\']}
    COMPREPLY=()
    while IFS= read -r caption; do
        [[ ${caption,,} == "${prefix,,}"* ]] && COMPREPLY+=("\"$caption\"")
    done < <("${COMP_WORDS[0]}" --list-features 2>/dev/null)
}

# A file name with several cameras is a pattern: after "{" the placeholders complete.
_camctl_pattern() {
    local cur=$1 head=${1%\{*} p
    [[ $cur == *\{* ]] || return
    for p in serial port n model; do
        [[ "$head{$p}" == "$cur"* ]] && COMPREPLY+=("$head{$p}")
    done
    compopt -o nospace 2>/dev/null
}

_camctl_ports() {
    local ports
    ports=$("${COMP_WORDS[0]}" ports 2>/dev/null |
        awk '$1 ~ /^COM[0-9]+$/ {print $2} $1 ~ /^\/dev\// {print $1}')
    _camctl_words "$ports" "$1"
    compopt -o filenames 2>/dev/null
}

_camctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --port) _camctl_ports "$cur"; return ;;
        --simulate) _camctl_words "mono8k color8k mono16k" "$cur"; return ;;
        --baud) _camctl_words "9600 115200 460800" "$cur"; return ;;
        --pace) _camctl_words "9600 115200 460800" "$cur"; return ;;
        --com) _camctl_words "$(seq 1 16)" "$cur"; return ;;
        --cl2000 | --cl2001 | --cl11) return ;;
        --trace) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    esac
    # The command is the first word that is neither an option nor an option's argument; options
    # may also follow it, up to a "--", after which every word is an argument.
    local i word command="" ended="" argument=1
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $ended ]]; then
            case $word in
                --) ended=1; continue ;;
                --port | --com | --simulate | --cl2000 | --cl2001 | --cl11 | --baud | --pace | --trace)
                    ((i++)); continue ;;
                --*) continue ;;
            esac
        fi
        if [[ -z $command ]]; then command=$word; else ((argument++)); fi
    done
    if [[ -z $command ]]; then
        if [[ $cur == -* && -z $ended ]]; then
            _camctl_words "$(_camctl_help options)" "$cur"
        else
            _camctl_words "$(_camctl_help commands)" "$cur"
        fi
        return
    fi
    # After the command: its own flags and the options of the run.
    if [[ $cur == -* && -z $ended ]]; then
        local flags=""
        case $command in
            save) flags=--shipping ;;
            load) flags=--verify ;;
            lut-write) flags=--clamp ;;
            doctor) flags=--port ;;
            ports) flags=--probe ;;
        esac
        _camctl_words "$flags $(_camctl_help options)" "$cur"
        COMPREPLY=($(printf '%s\n' "${COMPREPLY[@]}" | sort -u))
        return
    fi
    case $command in
        get) ((argument == 1)) && _camctl_features "$cur" ;;
        set) ((argument == 1)) && _camctl_features "$cur" ;;
        userset) ((argument == 1)) && _camctl_words "load store" "$cur"
            ((argument == 2)) && _camctl_words "0 1 2 3" "$cur" ;;
        save) _camctl_pattern "$cur"; COMPREPLY+=($(compgen -f -X '!*.cam' -- "$cur")) ;;
        load | verify) COMPREPLY=($(compgen -f -X '!*.cam' -- "$cur")) ;;
        diff) _camctl_words "camera" "$cur"; COMPREPLY+=($(compgen -f -X '!*.cam' -- "$cur")) ;;
        lut-read) COMPREPLY=(); _camctl_pattern "$cur"
            COMPREPLY+=($(compgen -f -X '!*.csv' -- "$cur")) ;;
        lut-write) COMPREPLY=($(compgen -f -X '!*.csv' -- "$cur")) ;;
        report) COMPREPLY=($(compgen -f -X '!*.tar.gz' -- "$cur")) ;;
    esac
}

complete -F _camctl camctl
