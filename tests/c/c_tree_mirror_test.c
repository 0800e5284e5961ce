/* A game in C that mirrors the module's accessible tree into its platform's reader, from the
 * C readers alone: on every route it keeps each node (parent, children, role, name, bounds),
 * drops the removed ones and follows the focus and the announcements. After each page comes and
 * goes, its copy is the tree: every node reached from the root, every child known, the focus a
 * node of it. */

#define _GNU_SOURCE /* setenv */
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"
#include "game_helpers.h"

/* Builds a flat copy of a tree from its updates and tests that copy after each page change. main
   registers mirror_update before starting the module, and draw_turns then runs events and frames.
   mirror_update applies an update's removals first, then its nodes, then the root, focus and
   announcements, all to one Mirror. Between turns check_mirror walks the copy from its root. Nodes
   name each other by id and not by pointer, because a removal moves entries within the array. */
enum { kWidth = 375, kHeight = 812, kMostNodes = 512, kMostChildren = 64 };

/* role and name are heap strings owned by the node; forget releases them. */
typedef struct {
    int64_t id;
    int64_t parent;
    size_t child_count;
    int64_t children[kMostChildren];
    char* role;
    char* name;
    double width, height;
} Node;

/* Only the first count entries are live, in no fixed order. An entry past them may still hold
   pointers to strings that a live node owns. */
typedef struct {
    Node nodes[kMostNodes];
    size_t count;
    int64_t root;
    int has_focus;
    int64_t focus;
    int announcements;
    int updates;
} Mirror;

static uint8_t pixels[kWidth * kHeight * 4];

/* A linear search. The pointer holds only until the next removal, which may put another node in
   that slot. */
static Node* find(Mirror* mirror, int64_t id) {
    for (size_t i = 0; i < mirror->count; ++i) {
        if (mirror->nodes[i].id == id) {
            return &mirror->nodes[i];
        }
    }
    return NULL;
}

/* A text of the node, in a buffer of the size the reader says it needs. */
static char* text_of(const sdkui_tree_update* update, size_t index, const char* key) {
    /* With no buffer and size 0 the reader only reports the size. The caller owns the returned
       string. */
    size_t needed = 0;
    if (sdkui_tree_node_text(update, index, key, NULL, 0, &needed) != SDKUI_OK) {
        return NULL;
    }
    char* text = malloc(needed);
    char tiny[1];
    /* A buffer too small must be refused: a text needing 5 bytes cannot go into 1. A text needing
       a single byte would fit, so it skips this check. */
    CHECK(needed <= 1 ||
          sdkui_tree_node_text(update, index, key, tiny, sizeof tiny, NULL) == SDKUI_FAILED);
    CHECK(sdkui_tree_node_text(update, index, key, text, needed, NULL) == SDKUI_OK);
    return text;
}

/* Clearing the pointers makes a second call harmless, since free accepts null. */
static void forget(Node* node) {
    free(node->role);
    free(node->name);
    node->role = node->name = NULL;
}

static void mirror_update(const uint8_t* bytes, size_t size, void* user_data) {
    Mirror* mirror = (Mirror*)user_data;
    sdkui_tree_update* update = sdkui_tree_update_read(bytes, size);
    CHECK(update != NULL);
    if (update == NULL) {
        return;
    }
    ++mirror->updates;
    size_t count = 0;
    CHECK(sdkui_tree_update_count(update, "removed", &count) == SDKUI_OK);
    /* Each removal fills the gap with the last live entry: with 10 nodes, removing entry 3 moves
       entry 9 there and leaves 9. Removing first also frees room for the nodes added below. */
    for (size_t i = 0; i < count; ++i) {
        int64_t id = 0;
        CHECK(sdkui_tree_update_removed(update, i, &id) == SDKUI_OK);
        Node* gone = find(mirror, id);
        CHECK(gone != NULL);
        if (gone != NULL) {
            forget(gone);
            *gone = mirror->nodes[--mirror->count];
        }
    }
    CHECK(sdkui_tree_update_count(update, "nodes", &count) == SDKUI_OK);
    for (size_t i = 0; i < count; ++i) {
        int64_t id = 0;
        CHECK(sdkui_tree_node_number(update, i, "id", &id) == SDKUI_OK);
        Node* node = find(mirror, id);
        /* A known id is overwritten in place; a new one takes the next slot. When all 512 are
           taken, node stays null and the check below reports it. */
        if (node == NULL && mirror->count < kMostNodes) {
            node = &mirror->nodes[mirror->count++];
            /* A slot used before may still point to the strings of the node moved out of it.
               Without this, forget would free them under their owner. */
            memset(node, 0, sizeof *node);
        }
        CHECK(node != NULL);
        if (node == NULL) {
            continue;
        }
        forget(node);
        node->id = id;
        /* Set beforehand, so a node without a parent does not keep an old one. */
        node->parent = 0;
        (void)sdkui_tree_node_number(update, i, "parent", &node->parent); /* the root has none */
        CHECK(sdkui_tree_node_child_count(update, i, &node->child_count) == SDKUI_OK);
        CHECK(node->child_count <= kMostChildren);
        for (size_t c = 0; c < node->child_count && c < kMostChildren; ++c) {
            CHECK(sdkui_tree_node_child(update, i, c, &node->children[c]) == SDKUI_OK);
        }
        /* One past the last child must be refused. id serves as scratch here, its value being
           stored already. */
        CHECK(sdkui_tree_node_child(update, i, node->child_count, &id) == SDKUI_FAILED);
        node->role = text_of(update, i, "role");
        node->name = text_of(update, i, "name");
        CHECK(node->role != NULL && node->name != NULL);
        double x = 0, y = 0;
        CHECK(sdkui_tree_node_bounds(update, i, &x, &y, &node->width, &node->height) == SDKUI_OK);
        CHECK(node->width >= 0 && node->height >= 0);
    }
    /* count still holds the number of nodes, so this index is one past the last; it must come
       before count is reused. */
    CHECK(sdkui_tree_node_number(update, count, "id", &(int64_t){0}) == SDKUI_FAILED);
    CHECK(sdkui_tree_update_root(update, &mirror->root) == SDKUI_OK);
    CHECK(sdkui_tree_update_focus(update, &mirror->has_focus, &mirror->focus) == SDKUI_OK);
    CHECK(sdkui_tree_update_count(update, "announcements", &count) == SDKUI_OK);
    for (size_t i = 0; i < count; ++i) {
        char said[256];
        size_t needed = 0;
        int assertive = -1;
        CHECK(sdkui_tree_update_announcement(update, i, said, sizeof said, &needed, &assertive) ==
              SDKUI_OK);
        CHECK(needed == strlen(said) + 1 && (assertive == 0 || assertive == 1));
        ++mirror->announcements;
    }
    CHECK(sdkui_tree_update_count(update, "other", &count) == SDKUI_FAILED);
    sdkui_tree_update_free(update);
}

/* How many nodes hang from id, itself included. */
static size_t reached(Mirror* mirror, int64_t id, size_t depth) {
    const Node* node = find(mirror, id);
    CHECK(node != NULL);
    /* The depth limit ends the recursion if the children form a loop; a proper tree of 512 nodes
       reaches depth 511 at most. */
    if (node == NULL || depth > kMostNodes) {
        return 0;
    }
    size_t count = 1;
    for (size_t c = 0; c < node->child_count; ++c) {
        const Node* child = find(mirror, node->children[c]);
        CHECK(child != NULL && child->parent == id);
        count += reached(mirror, node->children[c], depth + 1);
    }
    return count;
}

/* The copy is the tree: every node reached from the root, the focus one of them. */
static void check_mirror(Mirror* mirror, const char* route) {
    const size_t count = reached(mirror, mirror->root, 0);
    /* Fewer reached than kept means an orphan, such as 9 of 10 when a dropped child was never
       removed; more means a node listed twice. */
    if (count != mirror->count) {
        fprintf(stderr, "%s: %zu nodes reached of %zu kept\n", route, count, mirror->count);
        ++failures;
    }
    CHECK(!mirror->has_focus || find(mirror, mirror->focus) != NULL);
}

static void draw_turns(sdkui_module* module, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        CHECK(sdkui_process_events(5) == SDKUI_OK);
        CHECK(sdkui_render_pixels(module, pixels, kWidth, kHeight, kWidth * 4) == SDKUI_OK);
    }
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);
    CHECK(sdkui_tree_update_read(NULL, 0) == NULL);
    CHECK(sdkui_tree_update_read(kNullReply, sizeof kNullReply) == NULL); /* no update */
    sdkui_tree_update_free(NULL);
    CHECK(sdkui_tree_update_root(NULL, &(int64_t){0}) == SDKUI_NULL_ARGUMENT);

    /* Static, so it starts zeroed with no live nodes and its several hundred kilobytes stay off
       the stack. */
    static Mirror mirror;
    sdkui_module* module = sdkui_create_offscreen(answer_only, NULL);
    CHECK(sdkui_set_accessibility_callback(module, mirror_update, &mirror) == SDKUI_OK);
    CHECK(sdkui_start(module, "/loading") == SDKUI_OK);
    draw_turns(module, 40);
    check_mirror(&mirror, "/loading");
    /* The baseline: every pop below must bring the count back to it. */
    const size_t start_nodes = mirror.count;
    const char* routes[] = {"/notice",     "/options",      "/legal",
                            "/othergames", "/halvernintro", "/legacyupgraderequest"};
    for (size_t r = 0; r < sizeof routes / sizeof routes[0]; ++r) {
        CHECK(sdkui_push_route(module, routes[r]) == SDKUI_OK);
        draw_turns(module, 80);
        check_mirror(&mirror, routes[r]);
        CHECK(sdkui_pop_route(module) == SDKUI_OK);
        draw_turns(module, 80);
        check_mirror(&mirror, routes[r]);
        CHECK(mirror.count == start_nodes); /* the page's nodes went with it */
    }
    CHECK(mirror.announcements >= 6); /* each page says its name as it comes */
    sdkui_destroy(module);
    /* Stops at count, as later entries may repeat pointers that live nodes own. */
    for (size_t i = 0; i < mirror.count; ++i) {
        forget(&mirror.nodes[i]);
    }
    if (failures == 0) {
        printf("c_tree_mirror_test: %d updates mirrored\n", mirror.updates);
    }
    return failures == 0 ? 0 : 1;
}
