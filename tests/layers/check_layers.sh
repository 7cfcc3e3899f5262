#!/usr/bin/env bash
# The portable core is standard C++ alone, and its layers depend one way: calc <- window <- app.
# Checks every source file of calc/, window/ and app/: each <...> include names a header of the
# C++ standard library, and each "..." include names a header of its own layer or of a layer
# below it. Prints each offending line as file:line and fails if there is one.
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_DIR}
cd "$root"

standard=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version "
standard=" $(echo $standard) "
declare -A below=([calc]="calc" [window]="calc window" [app]="calc window app")

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
problems=0
for layer in calc window app; do
    while IFS= read -r file; do
        lineno=0
        while IFS= read -r line; do
            lineno=$((lineno + 1))
            [[ $line =~ $include ]] || continue
            kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
            if [ "$kind" = "<" ]; then
                [[ $standard == *" $header "* ]] && continue
                echo "$file:$lineno: not a standard header: <$header>"
            else
                folder=${header%%/*}
                [[ $header == */* && " ${below[$layer]} " == *" $folder "* ]] && continue
                echo "$file:$lineno: \"$header\" is not of $layer or a layer below it"
            fi
            problems=$((problems + 1))
        done <"$file"
    done < <(find "$layer" -name '*.h' -o -name '*.cpp' | sort)
done
[ "$problems" -eq 0 ] && echo "layers: calc, window and app use the standard library alone"
[ "$problems" -eq 0 ]
