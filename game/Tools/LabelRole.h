#pragma once
// What a text is for on a screen; each role has one look (LabelStyle::For).

namespace Brindle::Tools {

enum class LabelRole {
    Title,          // the big line at the top of a card or popup
    Heading,        // a short white line on a coloured chip (the level name)
    Body,           // running text on a white card
    Message,        // a short white message on a dark veil (the toast)
    Caption,        // a white line on the background, over its shadow
    Fineprint,      // small faint white print (the version line)
    Button,         // the label of a big coloured button
    Counter,        // a white number beside an icon (gems)
    Score,          // a number on a white badge
    ItemCount,      // the number on an item button
    LevelNumber,    // the number on a level mark
    TimerNumber,    // the countdown's seconds
    QuestionIndex,  // "question n of m"
    Question,       // the question's text
    Verdict,        // the big word over the question card
    Option,         // an answer's text
    OptionLetter,   // an answer's letter
    Banner,         // the headline on a result screen's ribbon
    Review,         // a question reviewed on a dark card, with its answer in colour
    ReviewAnswer,   // the answer line under a reviewed question
    GiftCount,      // the amount on a gift that just opened ("×60")
    Mark,           // a small white number on the background (a streak threshold)
    ScreenTitle,    // the title of a full screen on the background (progress)
    CardTitle,      // a title at the left of a card (the chapter on the win screen)
    CardHeading,    // a heading inside a white card
    RowTitle,       // the name of a row of the level map (a chapter)
    RowDetail,      // the second line of such a row (its levels)
    RowName,        // a row's name at the left of a table
    LevelName,      // a level's name on its card in the level map
    Tab,            // a tab of the level map's strip
    TagName,        // a tag's name on its button on the home screen
    TagExample,     // the sample question under a tag's name
    CategoryName,   // a category's name in the home screen's list
    SmallButton,    // the label of a small coloured button (a banner ad's action)
    GiftTitle,      // the word over a gift's gems
    DayName,        // the day on a daily reward's chip
    DayValue,       // the gems a daily reward pays
    Hint,           // a quiet line on a white card (a hint, a total, an empty list)
    Aside,          // a smaller quiet line on a white card (the version, a table's column heads)
    Cell,           // a number in a table
    BarLabel,       // the number over a bar
    LineName,       // the first half of a line of two (a category), set to the right
    LineDetail,     // the second half (its tag), set to the left
    AdChip,         // the word on the "Ad" chip
    AdBody,         // a full-screen ad's text
    AdAdvertiser,   // a full-screen ad's advertiser
    AdHeadline,     // a native ad's headline
    AdLine,         // a native ad's advertiser
    AdSponsored,    // a native ad's "sponsored" line
    AdDetail,       // a native ad's text
    StripHeadline,  // the headline of a native ad in its strip
    StripLine,      // the advertiser of a native ad in its strip
    StripAction,    // the action of a native ad in its strip, two lines where needed
};

}  // namespace Brindle::Tools
