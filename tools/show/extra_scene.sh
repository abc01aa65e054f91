# Sourced by the screenshot scripts of scenes kept beside their tests (not part of the game's
# content): `content_with_scene SCENE_JSON WORK` makes WORK/content, a copy of the content folder
# made of links, with the scene added (file and build order). The caller removes WORK.
content_with_scene() {
    local scene_file="$1" work="$2"
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    local name
    name="$(basename "$scene_file" .json)"
    mkdir -p "$work/content/scenes"
    for entry in "$root"/content/*; do
        [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/content/"
    done
    ln -s "$root"/content/scenes/* "$work/content/scenes/"
    rm "$work/content/scenes/build_order.json"
    python3 -c "import json,sys; o=json.load(open(sys.argv[1])); o.append(sys.argv[3]); json.dump(o, open(sys.argv[2],'w'))" \
        "$root/content/scenes/build_order.json" "$work/content/scenes/build_order.json" "$name"
    cp "$scene_file" "$work/content/scenes/"
}
